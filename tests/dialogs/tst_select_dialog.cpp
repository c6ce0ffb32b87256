/*
 * Drives the game selection dialog with clicks and key presses and compares what it shows with
 * what the settings, the running game and the statistics then hold. The helpers at the top open
 * the dialog, find and click tree nodes, and play a deal to its win. The tests share global state
 * such as Registry, CurGame, CurDeal and mGen, so each one builds a DialogFixture first, then
 * stores the settings it needs, and opens the dialog after that. Closing the dialog is followed by
 * a check that Dialogs::SelectDialog() is null again, where a test goes on to look at what the
 * closing left behind.
 */
#include "dialog_fixture.h"

#include "../catalogue/definition_text.h"
#include "arranged_table.h"
#include "catalogue/catalogue.h"
#include "catalogue/game_ids.h"
#include "dialogs/choose_game_dialog.h"
#include "dialogs/dialogs.h"
#include "dialogs/game_tree.h"
#include "dialogs/select_dialog.h"
#include "catalogue/goal_base.h"
#include "play/pile_store.h"
#include "player_counts.h"
#include "records/settings_store.h"
#include "table/help_window.h"
#include "test_registry.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QScreen>
#include <QTest>
#include <QTextDocument>
#include <QToolTip>
#include <QTreeWidget>

namespace {

using GameID::Arena;
using GameID::SeeSawSpider;  // deals its tableau in a random pattern
using GameID::Spider;
using GameID::StrippedSpider;

// The selection dialog opened as at start-up, shown.
frmSelect* OpenShown()
{
    // Opening returns nothing, so the dialog is fetched from Dialogs afterwards. The cast gives
    // null when there is no dialog or it is of another class, and callers get that null back.
    Dialogs::OpenSelectModeless(nullptr);
    auto* dialog = qobject_cast<frmSelect*>(Dialogs::SelectDialog());
    // Waits for the window because clicks and geometry need it on the screen. A window that is not
    // exposed in time only warns, and the test goes on.
    if (dialog && !QTest::qWaitForWindowExposed(dialog))
        qWarning("the selection dialog was not exposed");
    return dialog;
}

// Searches the top-level nodes for the exact text. A name found twice counts as not found, so a
// duplicate node gives null instead of a silent pick of the first.
QTreeWidgetItem* Node(frmSelect* dialog, const QString& name)
{
    const QList<QTreeWidgetItem*> found = dialog->TreeView1->findItems(name, Qt::MatchExactly);
    return found.size() == 1 ? found.first() : nullptr;
}

// A click on the node of `name`, through the tree's viewport.
void ClickNode(frmSelect* dialog, const QString& name)
{
    // A failed check here leaves this helper alone; the calling test still runs its next line.
    QTreeWidgetItem* node = Node(dialog, name);
    QVERIFY2(node, qPrintable(name));
    // visualItemRect is in viewport coordinates, so a node scrolled out of view would have its
    // centre outside the viewport and the click would miss it.
    dialog->TreeView1->scrollToItem(node);
    QTest::mouseClick(dialog->TreeView1->viewport(), Qt::LeftButton, {},
                      dialog->TreeView1->visualItemRect(node).center());
    QCOMPARE(dialog->TreeView1->currentItem(), node);
}

// A deletion asked for with deleteLater waits for an event loop to handle it. The tests run
// straight through, so they send those events themselves before checking that the dialog is gone.
void ProcessDeletes() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

// Every card from the table onto the foundations the win counts (piles 0 to
// 3, as automatic play fills them), one move at a time through the move
// primitive.
void MoveAllToFoundations()
{
    using namespace CellKind;
    // The type must have at least one foundation pile, since the next line divides by this number.
    const int piles = std::min<int>(4, CurGame.Piles(Goal));
    // Rounded up so that the pile index stays in range: 104 cards on 4 piles give 107 / 4 = 26 a
    // pile, and 26 cards give 29 / 4 = 7, filling the piles with 7, 7, 7 and 5.
    const int perPile = (CurGame.TotalCards() + piles - 1) / piles;
    int placed = 0;
    for (int16_t cell : {Home, Stock, Waste, Res}) {
        for (int16_t pile = 0; pile < PilesPerKind; ++pile) {
            // Takes cards from the top until the pile is empty, which GetTop reports as a negative
            // index. The loop ends because each move takes one card off this pile.
            while (CurDeal.GetTop(cell, pile) >= 0) {
                // Fills one foundation before the next. With 26 a pile, cards 0 to 25 go to pile
                // 0, card 26 opens pile 1, and the last, 103, lands on pile 3.
                const auto goal = int16_t(placed++ / perPile);
                CurDeal.MoveCard(CurDeal.GetTopPicID(cell, pile), Goal, goal,
                                 int16_t(CurDeal.GetTop(Goal, goal) + 1), MoveMode::MoveDeal, 0, 0, 0);
            }
        }
    }
}

} // namespace

// Qt Test runs the private slots as tests. A slot whose name ends in _data fills a table first,
// and the slot without that ending then runs once for each row, reading the columns by name with
// QFETCH.
class TestSelectDialog : public QObject {
    Q_OBJECT
private slots:
    // The dialog opens on the last type played with its texts and preview,
    // and Rules shows that type's rules while the dialog stays open.
    void opensOnLastGame()
    {
        DialogFixture f;
        // Must come before the dialog opens, as the stored type decides which node is current from
        // the start.
        Registry.SetLastGameID(Spider);
        frmSelect* dialog = OpenShown();
        QVERIFY(dialog);

        QCOMPARE(dialog->windowTitle(), QStringLiteral("Select a Game"));
        // Equal minimum and maximum sizes mean that the window cannot be resized.
        QCOMPARE(dialog->minimumSize(), dialog->maximumSize());
        QVERIFY(!dialog->isSizeGripEnabled());
        QVERIFY(!dialog->isModal());
        QCOMPARE(GameTree::GameIdOf(dialog->TreeView1->currentItem()), Spider);
        QCOMPARE(dialog->TreeView1->currentItem()->text(0), QStringLiteral("Spider"));
        QCOMPARE(dialog->SelectedGame, Spider);
        QCOMPARE(dialog->lblName->text(), QStringLiteral("Spider"));
        QCOMPARE(dialog->Label1->text(), QStringLiteral("Deck :"));
        QCOMPARE(dialog->Label2->text(), QStringLiteral("Tableau Card Order :"));
        QCOMPARE(dialog->Label3->text(), QStringLiteral("Card Arranging Order :"));
        QCOMPARE(dialog->lblDeck->text(), QStringLiteral("Two (104 Cards)"));
        QCOMPARE(dialog->lblHomeOrder->text(), QStringLiteral("Down Regardless of Suit"));
        QCOMPARE(dialog->lblGoalOrder->text(), QStringLiteral("Down Same Suit"));
        // The tree, SelectedGame, the name label and the preview each hold the type separately, so
        // all of them are checked for agreement.
        QCOMPARE(dialog->imgPick->Shown(), Spider);
        QCOMPARE(dialog->imgPick->size(), QSize(318, 201));
        QVERIFY(dialog->cmdPlay->isDefault());
        // text() returns the same string whatever the format, so the format itself is checked.
        // With automatic detection, a name containing tags would be rendered as markup.
        for (QLabel* label : dialog->findChildren<QLabel*>())
            QCOMPARE(label->textFormat(), Qt::PlainText);

        QTest::mouseClick(dialog->cmdRules, Qt::LeftButton);
        QVERIFY(dialog->isVisible());
        // The checks above have already run at this point; the skip leaves out just the topic
        // comparison.
        if (!mHelp::HelpWindow())
            QSKIP("the help window is not built yet");
        QCOMPARE(mHelp::CurrentTopic(), Spider);
    }

    // A stored type that names none opens on type 1.
    void lastGameOutOfRange_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<int>("shown");
        // 35 is the highest type and must be kept; 36 and 0 are the nearest values outside the
        // range on either side.
        QTest::newRow("35") << QStringLiteral("35") << 35;
        QTest::newRow("36") << QStringLiteral("36") << int(Arena);
        QTest::newRow("0") << QStringLiteral("0") << int(Arena);
        QTest::newRow("-27") << QStringLiteral("-27") << int(Arena);
        QTest::newRow("no number") << QStringLiteral("Spider") << int(Arena);
    }
    void lastGameOutOfRange()
    {
        QFETCH(QString, stored);
        QFETCH(int, shown);
        DialogFixture f;
        // Writes the raw text of the setting, so that values which are no type number, such as
        // "Spider", reach the code that reads it.
        SettingsSandbox::writeText(QStringLiteral("Data"), QStringLiteral("LastGameID"), stored);
        frmSelect* dialog = OpenShown();
        QCOMPARE(int(GameTree::GameIdOf(dialog->TreeView1->currentItem())), shown);
        QCOMPARE(int(dialog->SelectedGame), shown);
        QCOMPARE(int(dialog->imgPick->Shown()), shown);
        QCOMPARE(dialog->lblName->text(), mGames::Definition(int16_t(shown)).Name());
    }

    // The 35 nodes in case-blind name order, where a space sorts before any
    // letter ("Spider One Suit" before "Spidercells"); GameIdOf each node
    // loads the definition of the name it shows.
    void treeOrder_data()
    {
        QTest::addColumn<QString>("earlier");
        QTest::addColumn<QString>("later");
        // The blank decides here: an order that skipped blanks would compare "o" with "c" and put
        // Spidercells first.
        QTest::newRow("a blank before a letter") << QStringLiteral("Spider One Suit") << QStringLiteral("Spidercells");
        QTest::newRow("a blank before a letter, 2") << QStringLiteral("Spider Two Suit") << QStringLiteral("Spiderette");
        QTest::newRow("a name before its longer forms") << QStringLiteral("Spider") << QStringLiteral("Spider One Suit");
        QTest::newRow("c before e") << QStringLiteral("Spidercells") << QStringLiteral("Spiderette");
        QTest::newRow("a before e") << QStringLiteral("Baker's Spider") << QStringLiteral("Beetle");
        QTest::newRow("a before o") << QStringLiteral("Scarab") << QStringLiteral("Scorpion");
        QTest::newRow("e before i") << QStringLiteral("See-Saw Spider") << QStringLiteral("Simple Simon");
        QTest::newRow("c before p") << QStringLiteral("Vertical Scorpion") << QStringLiteral("Vertical Spider");
        QTest::newRow("O before T") << QStringLiteral("Spider One Suit") << QStringLiteral("Spider Two Suit");
        QTest::newRow("first") << QStringLiteral("Arena") << QStringLiteral("Baker's Spider");
    }
    void treeOrder()
    {
        QFETCH(QString, earlier);
        QFETCH(QString, later);
        DialogFixture f;
        frmSelect* dialog = OpenShown();
        QTreeWidget* tree = dialog->TreeView1;
        QCOMPARE(tree->topLevelItemCount(), 35);
        QTreeWidgetItem* a = Node(dialog, earlier);
        QTreeWidgetItem* b = Node(dialog, later);
        // Both nodes must exist before their positions are compared, because indexOfTopLevelItem
        // gives -1 for an item it does not find, which would pass as "earlier".
        QVERIFY(a && b);
        QVERIFY(tree->indexOfTopLevelItem(a) < tree->indexOfTopLevelItem(b));
        // The ends of the list are fixed too, with index 34 the last of 35, so a misplaced first
        // or last node fails whichever row is running.
        QCOMPARE(tree->topLevelItem(0)->text(0), QStringLiteral("Arena"));
        QCOMPARE(tree->topLevelItem(34)->text(0), QStringLiteral("Will o' the Wisp"));
        // Catches a tree whose texts were sorted apart from their type numbers: the order would
        // look right, but a click would choose another type.
        for (int i = 0; i < tree->topLevelItemCount(); ++i) {
            QTreeWidgetItem* node = tree->topLevelItem(i);
            QCOMPARE(mGames::Definition(GameTree::GameIdOf(node)).Name(), node->text(0));
        }
    }

    // Every type has its preview, held at twice the shown size; a click
    // shows the clicked type, and the panel and Rules follow it.
    void everyTypeShows()
    {
        DialogFixture f;
        frmSelect* dialog = OpenShown();
        // Goes by type number while the tree is in name order, so the clicks jump around the list.
        // ClickNode needs the names to be unique.
        for (int16_t id = FirstGameID; id <= LastGameID; ++id) {
            const QString name = mGames::Definition(id).Name();
            ClickNode(dialog, name);
            QCOMPARE(dialog->SelectedGame, id);
            QCOMPARE(dialog->lblName->text(), name);
            QCOMPARE(dialog->imgPick->Shown(), id);
            // Twice the 318 by 201 of the preview on the dialog, which leaves a full set of pixels
            // for a screen with a device pixel ratio of 2.
            QCOMPARE(dialog->imgPick->Source().size(), QSize(636, 402));
        }
        // The keyboard moves the selection and the panel with it.
        ClickNode(dialog, QStringLiteral("Spider"));
        // No click is involved here, so the panel has to follow the tree's current node and not
        // the mouse. The node below Spider in name order is Spider One Suit, type 30.
        QTest::keyClick(dialog->TreeView1, Qt::Key_Down);
        QCOMPARE(dialog->lblName->text(), QStringLiteral("Spider One Suit"));
        QCOMPARE(dialog->SelectedGame, int16_t(30));
    }

    // The deck and order texts from a definition's counts and codes.
    void gameInfoTexts_data()
    {
        QTest::addColumn<int>("cards");
        QTest::addColumn<int>("homeOrder");
        QTest::addColumn<int>("multiOrder");
        QTest::addColumn<QString>("deck");
        QTest::addColumn<QString>("home");
        QTest::addColumn<QString>("goal");
        // Both order labels use the same list of codes: 7 gives "Down Regardless of Suit" for the
        // tableau here and for the arranging order in the 104-card row.
        QTest::newRow("26 cards") << 26 << 7 << 1 << QStringLiteral("Stripped (26 Cards)")
                                  << QStringLiteral("Down Regardless of Suit") << QStringLiteral("Down Same Suit");
        QTest::newRow("52 cards") << 52 << 1 << 4 << QStringLiteral("One (52 Cards)")
                                  << QStringLiteral("Down Same Suit") << QStringLiteral("Down Alternate Color");
        QTest::newRow("104 cards") << 104 << 9 << 7 << QStringLiteral("Two (104 Cards)")
                                   << QStringLiteral("Any Card") << QStringLiteral("Down Regardless of Suit");
        // No deck text belongs to 78 cards, so the label keeps what it showed before, the text for
        // Arena's 52 cards.
        QTest::newRow("another count keeps the deck text") << 78 << 0 << 0 << QStringLiteral("One (52 Cards)")
                                                           << QStringLiteral("No Building")
                                                           << QStringLiteral("No Building");
        // A code without a text must clear the label; the text of the type shown before would
        // otherwise seem to belong to this one.
        QTest::newRow("codes without text") << 52 << 12 << 12 << QStringLiteral("One (52 Cards)") << QString()
                                            << QString();
        // 65543 is 65536 + 7 and -65535 is -65536 + 1. Cut to 16 bits they would become the valid
        // codes 7 and 1 and show texts, so empty labels prove that the full value is looked up.
        QTest::newRow("codes beyond 16 bits") << 52 << 65543 << -65535 << QStringLiteral("One (52 Cards)")
                                              << QString() << QString();
    }
    void gameInfoTexts()
    {
        QFETCH(int, cards);
        QFETCH(int, homeOrder);
        QFETCH(int, multiOrder);
        QFETCH(QString, deck);
        QFETCH(QString, home);
        QFETCH(QString, goal);
        DialogFixture f;
        Registry.SetLastGameID(Arena);  // 52 cards shown before
        frmSelect* dialog = OpenShown();
        // A definition built by hand allows card counts and codes that no listed type needs to
        // have.
        cGames definition;
        definition.Base(QStringLiteral("<b>Test</b>"), 10000, 200, int16_t(cards));
        definition.Home(10, homeOrder, 44, false, 1, true, 0, 1640, 1165, 250, 20, 0, 0, 0, multiOrder);
        // The texts must come from the definition passed in, not from the type number beside it:
        // the name expected below is the one given to Base, not Spider.
        dialog->ShowGameInfo(Spider, definition);
        QCOMPARE(dialog->lblName->text(), QStringLiteral("<b>Test</b>"));
        QCOMPARE(dialog->lblDeck->text(), deck);
        QCOMPARE(dialog->lblHomeOrder->text(), home);
        QCOMPARE(dialog->lblGoalOrder->text(), goal);
    }

    // Browsing other types and leaving without Play keeps the running game
    // as its start made it: its definition, its foundation base, its deal,
    // and its win at its last card on the foundations.
    void browsingKeepsRunningGame_data()
    {
        QTest::addColumn<int>("running");
        QTest::addColumn<QString>("browsed");
        QTest::addColumn<QString>("leave");
        QTest::newRow("104 cards running, 26 browsed, Cancel") << int(Spider) << QStringLiteral("Stripped Spider")
                                                                << QStringLiteral("Cancel");
        QTest::newRow("26 cards running, 104 browsed, Esc") << int(StrippedSpider) << QStringLiteral("Spider")
                                                             << QStringLiteral("Esc");
        QTest::newRow("Ace markers, close box") << 5 << QStringLiteral("Fan Spider")
                                                    << QStringLiteral("close");
    }
    void browsingKeepsRunningGame()
    {
        QFETCH(int, running);
        QFETCH(QString, browsed);
        QFETCH(QString, leave);
        DialogFixture f;
        mGen::StartGame(int16_t(running), GameNumberValue(5.0));
        mLoad::GoalBaseNum = 5;  // as a deal that based the foundations on a 6 leaves it
        // The state to compare with is recorded after the start and before the dialog opens, so a
        // change made by merely opening it is noticed as well.
        const QString definition = definitionText(CurGame);
        const int16_t goalBase = mLoad::GoalBaseNum;
        const int16_t total = CurGame.TotalCards();
        const QStringList deal = arranged::Layout();
        const Counts before = countsOf(1);

        frmSelect* dialog = OpenShown();
        // Opening already shows a type and its texts, which must be read without replacing the
        // running game's definition.
        QCOMPARE(definitionText(CurGame), definition);
        // The browsed type is visited twice with another in between, so going back to a type
        // already shown is covered too.
        ClickNode(dialog, browsed);
        ClickNode(dialog, QStringLiteral("Double Scorpion"));
        ClickNode(dialog, browsed);
        QCOMPARE(definitionText(CurGame), definition);
        if (leave == QLatin1String("Cancel"))
            QTest::mouseClick(dialog->cmdCancel, Qt::LeftButton);
        else if (leave == QLatin1String("Esc"))
            QTest::keyClick(dialog->TreeView1, Qt::Key_Escape);
        else
            dialog->close();
        ProcessDeletes();
        QVERIFY(!Dialogs::SelectDialog());

        QCOMPARE(definitionText(CurGame), definition);
        QCOMPARE(mLoad::GoalBaseNum, goalBase);
        QCOMPARE(arranged::Layout(), deal);
        QCOMPARE(mGen::GameInProgress, int16_t(-1));
        // The start stored this type. Clicking through others must not store them, or the next
        // opening would begin on a type that was not played.
        QCOMPARE(Registry.LastGameID(), int16_t(running));
        QCOMPARE(countsOf(1), before);
        // The one title is from the start of the game; browsing must not set another.
        QCOMPARE(f.hooks.titles.size(), 1);

        // Stays at -1 if the win is never reported, which no card count can equal.
        int16_t onFoundations = -1;
        // Counts the foundation cards at the moment of the win. With 104 cards running, a total
        // left over from the browsed 26-card type would show up as a win that comes too early.
        f.hooks.onWin = [&] { onFoundations = CurDeal.TotalGoalCards(); };
        MoveAllToFoundations();
        QCOMPARE(f.hooks.wins, 1);
        QCOMPARE(onFoundations, total);
    }

    // Play, by its button or by Enter: a game in progress is recorded as
    // lost for its own player, the chosen player becomes current and the
    // clicked type is dealt with a new number under the chosen player's name.
    void play_data()
    {
        QTest::addColumn<bool>("gameBefore");
        QTest::addColumn<bool>("byEnter");
        QTest::newRow("a game in progress, Play clicked") << true << false;
        QTest::newRow("a game in progress, Enter") << true << true;
        QTest::newRow("no game, Play clicked") << false << false;
    }
    void play()
    {
        QFETCH(bool, gameBefore);
        QFETCH(bool, byEnter);
        DialogFixture f;
        // The tags in the name must appear as typed in the player box and in the window title.
        Registry.SetPlayerName(2, QStringLiteral("<i>Bo</i>"));
        if (gameBefore)
            mGen::StartGame(Spider, GameNumberValue(5.0));
        const Counts bo = countsOf(2);

        frmSelect* dialog = OpenShown();
        QCOMPARE(dialog->imcPlayer->count(), 2);
        QCOMPARE(dialog->imcPlayer->currentText(), QStringLiteral("Player 1"));
        dialog->imcPlayer->setFocus();
        // The player is changed from the keyboard, and SelectedPlayer must follow the box at once,
        // before Play is pressed.
        QTest::keyClick(dialog->imcPlayer, Qt::Key_Down);
        QCOMPARE(dialog->imcPlayer->currentText(), QStringLiteral("<i>Bo</i>"));
        QCOMPARE(dialog->SelectedPlayer, int16_t(2));
        ClickNode(dialog, QStringLiteral("Stripped Spider"));
        QCOMPARE(Registry.CurPlayerInx(), QStringLiteral("1"));  // nothing stored before Play

        // Return goes to the tree, which has the focus after the click on a node. It starts the
        // game because Play is the dialog's default button.
        if (byEnter)
            QTest::keyClick(dialog->TreeView1, Qt::Key_Return);
        else
            QTest::mouseClick(dialog->cmdPlay, Qt::LeftButton);
        ProcessDeletes();
        QVERIFY(!Dialogs::SelectDialog());

        // The first count is the game that was given up, 1 or 0. The score is copied from the
        // actual value, so it takes no part in the comparison.
        QCOMPARE(countsOf(1), (Counts{gameBefore ? 1 : 0, 0, countsOf(1).score, 0}));
        // Bo's counts must be unchanged: the game given up was not his, although the same press of
        // Play makes him current.
        QCOMPARE(countsOf(2), bo);
        QCOMPARE(Registry.CurPlayerInx(), QStringLiteral("2"));
        QCOMPARE(Registry.LastGameID(), StrippedSpider);
        QCOMPARE(CurGame.Name(), QStringLiteral("Stripped Spider"));
        QCOMPARE(mGen::GameInProgress, int16_t(-1));
        QVERIFY(!mGen::GameNumber.IsText());
        // One title for each game started: two if a game ran before Play, otherwise one.
        QCOMPARE(f.hooks.titles.size(), gameBefore ? 2 : 1);
        QCOMPARE(f.hooks.titles.last(),
                 QStringLiteral("Tavrenne [Stripped Spider] [<i>Bo</i>] [%1]").arg(mGen::GameNumber.Text()));
    }

    // The player box lists the used slots with the current player chosen; a
    // current slot that is free or no number falls back on the first listed
    // player, and Play stores the player shown.
    void players_data()
    {
        QTest::addColumn<QString>("current");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("stored");
        QTest::newRow("listed") << QStringLiteral("7") << QStringLiteral("Cy") << QStringLiteral("7");
        // The stored text is read as a number, so "7.0" finds slot 7, and Play writes it back in
        // the plain form "7".
        QTest::newRow("listed, written with a fraction") << QStringLiteral("7.0") << QStringLiteral("Cy")
                                                         << QStringLiteral("7");
        QTest::newRow("a free slot") << QStringLiteral("5") << QStringLiteral("Ann") << QStringLiteral("3");
        QTest::newRow("slot 1, free") << QStringLiteral("1") << QStringLiteral("Ann") << QStringLiteral("3");
        QTest::newRow("no slot") << QStringLiteral("11") << QStringLiteral("Ann") << QStringLiteral("3");
        // "Cy" is the name of a listed player, yet it is not matched by name; as text without a
        // number it falls back on Ann in slot 3.
        QTest::newRow("no number") << QStringLiteral("Cy") << QStringLiteral("Ann") << QStringLiteral("3");
        QTest::newRow("empty") << QString() << QStringLiteral("Ann") << QStringLiteral("3");
    }
    void players()
    {
        QFETCH(QString, current);
        QFETCH(QString, shown);
        QFETCH(QString, stored);
        DialogFixture f;
        // An empty name frees the slot. With slot 1 free, the first listed player is in slot 3, so
        // position in the box and slot number differ.
        Registry.SetPlayerName(1, QString());
        Registry.SetPlayerName(3, QStringLiteral("Ann"));
        Registry.SetPlayerName(7, QStringLiteral("Cy"));
        Registry.SetCurPlayerInx(current);

        frmSelect* dialog = OpenShown();
        QCOMPARE(dialog->imcPlayer->count(), 2);
        // The item data carries the slot number, which is what has to be stored; the box index 0
        // would name the wrong player.
        QCOMPARE(dialog->imcPlayer->itemData(0).toInt(), 3);
        QCOMPARE(dialog->imcPlayer->itemData(1).toInt(), 7);
        QCOMPARE(dialog->imcPlayer->currentText(), shown);
        QCOMPARE(QString::number(dialog->SelectedPlayer), stored);
        QTest::mouseClick(dialog->cmdPlay, Qt::LeftButton);
        QCOMPARE(Registry.CurPlayerInx(), stored);
        QCOMPARE(mScore::CurrentPlayerName(), shown);
        QVERIFY(f.hooks.titles.last().contains(QStringLiteral("] [%1] [").arg(shown)));
    }

    // A very long player name: the box's list stays on the screen and no
    // wider than the room right of the box in the dialog, and the name is
    // shown in full, as plain text, in the tool tips of its item and of the
    // box, which fit on the screen.
    void longPlayerName_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<qreal>("ratio");
        // Without a blank there is nowhere for ordinary word wrapping to break the line.
        const QString unbroken(240, u'W');
        // Ten copies of 31 characters make 310, cut to 240. The cut falls in the eighth copy just
        // before the closing bracket of its image tag, so the name also ends in an unfinished tag.
        // The double blanks would shrink to one if rendered as HTML.
        const QString markup = QStringLiteral("<b>Bold</b>  <img src=x> &amp; ").repeated(10).left(240);
        QTest::newRow("240 letters") << unbroken << 1.0;
        QTest::newRow("240 letters, ratio 2") << unbroken << 2.0;
        QTest::newRow("markup and blanks") << markup << 1.0;
        QTest::newRow("a short name") << QStringLiteral("Cy") << 1.0;
    }
    void longPlayerName()
    {
        QFETCH(QString, name);
        QFETCH(qreal, ratio);
        TAVRENNE_AT_RATIO(ratio, "TestSelectDialog");
        DialogFixture f;
        Registry.SetPlayerName(2, name);
        Registry.SetCurPlayerInx(QStringLiteral("2"));
        frmSelect* dialog = OpenShown();
        QComboBox* box = dialog->imcPlayer;
        QCOMPARE(box->currentText(), name);
        const QRect screen = dialog->screen()->availableGeometry();

        box->showPopup();
        // The list is shown in a top-level window of its own, so its geometry is in screen
        // coordinates and can be compared with the screen directly.
        QWidget* popup = box->view()->window();
        QVERIFY(QTest::qWaitForWindowExposed(popup));
        QVERIFY2(screen.contains(popup->geometry()), qPrintable(QStringLiteral("%1 wide").arg(popup->width())));
        const QRect boxOnScreen(box->mapToGlobal(QPoint(0, 0)), box->size());
        const int dialogRight = dialog->mapToGlobal(QPoint(dialog->width(), 0)).x();
        // With the box starting at x = 300 and the dialog ending at 500, the list may be 200 wide.
        // The box's own width is allowed where that is larger, since the list must not be narrower
        // than the box.
        QVERIFY(popup->width() <= std::max(box->width(), dialogRight - boxOnScreen.left()));
        QVERIFY(popup->width() >= box->width());
        box->hidePopup();

        // What a tool tip shows of its text: markup rendered, if Qt takes it
        // for markup; the lines as they break.
        const auto shownText = [](const QString& tip) {
            // Applies the same test as Qt's tool tips do to text of unknown format. A tip taken
            // for plain text must equal the name exactly, with no added line breaks.
            if (!Qt::mightBeRichText(tip))
                return tip;
            QTextDocument doc;
            doc.setHtml(tip);
            // Line breaks put in to wrap a long name are not part of it, so they are removed
            // before the comparison. toPlainText also turns non-breaking spaces into ordinary
            // ones.
            return doc.toPlainText().remove(u'\n');
        };
        const int row = box->findData(2);
        const QString itemTip = box->itemData(row, Qt::ToolTipRole).toString();
        QCOMPARE(shownText(itemTip), name);
        QCOMPARE(shownText(box->toolTip()), name);
        // Shows the tip directly instead of waiting for the mouse to rest on the box.
        QToolTip::showText(boxOnScreen.center(), box->toolTip(), box);
        QWidget* tip = nullptr;
        // Qt offers no access to the tip's window, so it is looked for among the top-level widgets
        // by the name of its internal class.
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->inherits("QTipLabel") && w->isVisible())
                tip = w;
        QVERIFY(tip);
        QVERIFY2(screen.contains(tip->geometry()), qPrintable(QStringLiteral("%1 wide").arg(tip->width())));
        QToolTip::hideText();

        // The box's tip follows the chosen player.
        box->setCurrentIndex(box->findData(1));
        QCOMPARE(shownText(box->toolTip()), QStringLiteral("Player 1"));
    }

    // A player deleted while the dialog from start-up stays open is not
    // made current by Play: the first used slot is.
    void playerDeletedMeanwhile()
    {
        DialogFixture f;
        Registry.SetPlayerName(3, QStringLiteral("Ann"));
        Registry.SetPlayerName(7, QStringLiteral("Cy"));
        Registry.SetCurPlayerInx(QStringLiteral("7"));
        frmSelect* dialog = OpenShown();
        QCOMPARE(dialog->SelectedPlayer, int16_t(7));
        // Deleted after the dialog has opened, so its SelectedPlayer still holds 7 when Play is
        // clicked.
        Registry.SetPlayerName(7, QString());
        QTest::mouseClick(dialog->cmdPlay, Qt::LeftButton);
        // The fallback is the first used slot, 1, and not Ann in slot 3, the neighbour of the
        // deleted player.
        QCOMPARE(Registry.CurPlayerInx(), QStringLiteral("1"));
        QCOMPARE(f.hooks.titles.last(),
                 QStringLiteral("Tavrenne [Arena] [Player 1] [%1]").arg(mGen::GameNumber.Text()));
    }

    // One dialog at a time: Select Game while the start-up dialog is open
    // brings that one forward; opened alone it is modal and returns when
    // it closes.
    void existsOnce()
    {
        DialogFixture f;
        frmSelect* modeless = OpenShown();
        // A second dialog opened here as modal would block the test on this line.
        Dialogs::OpenSelectModal(nullptr);  // returns at once
        QCOMPARE(Dialogs::SelectDialog(), modeless);
        QCOMPARE(QApplication::topLevelWidgets().count(modeless), 1);
        // The count above covers one particular window; this one finds any further visible dialog
        // of the same class.
        int dialogs = 0;
        for (QWidget* w : QApplication::topLevelWidgets())
            dialogs += qobject_cast<frmSelect*>(w) != nullptr && w->isVisible();
        QCOMPARE(dialogs, 1);
        QTest::mouseClick(modeless->cmdCancel, Qt::LeftButton);
        ProcessDeletes();
        QVERIFY(!Dialogs::SelectDialog());

        bool wasModal = false;
        // Has to be set up before the modal opening, because that call does not return until the
        // dialog is closed, and the click on Cancel inside is what closes it.
        OnModal cancel([&](QWidget* modal) {
            wasModal = modal == Dialogs::SelectDialog() && modal->isModal();
            QTest::mouseClick(static_cast<frmSelect*>(modal)->cmdCancel, Qt::LeftButton);
        });
        Dialogs::OpenSelectModal(nullptr);
        QVERIFY(cancel.ran());
        QVERIFY(wasModal);
        // No ProcessDeletes is needed here: after a modal opening the dialog must be gone by the
        // time the call returns.
        QVERIFY(!Dialogs::SelectDialog());
        QCOMPARE(mGen::GameInProgress, int16_t(0));
    }

    // The commands that start a game do nothing while a deal is laid out:
    // the deal goes on as it would alone (its random tableau pattern
    // included, which a new number drawn in between would change).
    void noStartInsideDeal_data()
    {
        QTest::addColumn<QString>("command");
        QTest::newRow("Play of the selection dialog") << QStringLiteral("Play");
        QTest::newRow("Select of the number dialog") << QStringLiteral("Select");
        QTest::newRow("opening the number dialog") << QStringLiteral("open number");
    }
    void noStartInsideDeal()
    {
        QFETCH(QString, command);
        DialogFixture f;
        // The same type and number are dealt once undisturbed, to give the layout that the
        // disturbed deal must reproduce.
        mGen::StartGame(SeeSawSpider, GameNumberValue(77.0));
        const QStringList alone = arranged::Layout();
        mGen::EndGame(0);
        // Taken after the first game has ended, so whatever that ending recorded is not mistaken
        // for an effect of the command.
        const Counts before = countsOf(1);

        // Differs from the type being dealt, so a Play that did go through would be seen in the
        // name, the layout and the last type.
        Registry.SetLastGameID(Spider);
        frmSelect* select = OpenShown();
        frmChooseGame number(nullptr);
        number.show();
        // Another number than 77, so a Select that took effect would change the game number
        // checked at the end.
        number.Text1->setText(QStringLiteral("12"));
        int pumps = 0;
        // The deal calls this hook repeatedly while it lays out cards, which is the way into the
        // middle of it. The command is given once, on the tenth call.
        f.play.surface.onProcessEvents = [&] {
            if (++pumps != 10)
                return;
            if (command == QLatin1String("Play"))
                select->cmdPlay->click();
            else if (command == QLatin1String("Select"))
                number.cmdSelect->click();
            else
                Dialogs::OpenChooseGame(nullptr);
        };
        // Closes any modal window that a command might open, so the test cannot hang there, and
        // remembers that it had to.
        OnModal refuse([](QWidget* modal) { modal->close(); });
        mGen::StartGame(SeeSawSpider, GameNumberValue(77.0));
        // The hook refers to local variables of this test, so it is taken off once the deal is
        // done.
        f.play.surface.onProcessEvents = {};

        // More than ten calls show that the command was given and that the deal was still going on
        // afterwards; otherwise the checks below would prove nothing.
        QVERIFY(pumps > 10);
        QVERIFY(!refuse.ran());
        QCOMPARE(arranged::Layout(), alone);
        QCOMPARE(CurGame.Name(), QStringLiteral("See-Saw Spider"));
        QCOMPARE(mGen::GameNumber.Text(), QStringLiteral("77"));
        QCOMPARE(countsOf(1), before);
        QCOMPARE(Registry.LastGameID(), SeeSawSpider);
        // A refused command must leave its dialog open, so that the player can use it after the
        // deal.
        QVERIFY(select->isVisible());
        QVERIFY(number.isVisible());
    }
};

// The moc output is included below because the class with Q_OBJECT is defined in this source file
// and not in a header.
TAVRENNE_TEST(TestSelectDialog)
#include "tst_select_dialog.moc"
