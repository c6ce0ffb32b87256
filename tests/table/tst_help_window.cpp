/*
 * Checks the text of the help pages and the behaviour of the single window that shows them. The
 * helpers parse a page's HTML into a QTextDocument and read headings, facts and links from it, so
 * the tests compare what a reader sees and not markup. Page tests need only PageHtml; window tests
 * call ShowTopic or ShowContents and read the outcome through HelpWindow, CurrentTopic and the
 * browser's document. That window outlives a single call, so it is deleted after each case and the
 * next one starts with none open.
 */
#include "table/help_window.h"

#include "catalogue/catalogue.h"
#include "catalogue/games.h"
#include "table/help_pages.h"
#include "test_registry.h"

#include <QApplication>
#include <QDialog>
#include <QMap>
#include <QPointer>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextTable>
#include <QTimer>
#include <QWindow>

#include <climits>
#include <memory>

namespace {

// Looked up afresh on each call, because the window may have been destroyed or replaced since the
// last one. Null when no help is open, so a test that dereferences the result must have shown a
// topic first.
QTextBrowser* browser()
{
    QWidget* help = mHelp::HelpWindow();
    return help ? help->findChild<QTextBrowser*>() : nullptr;
}

// The text of the first level-1 heading of a document.
QString heading(const QTextDocument& doc)
{
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next())
        if (b.blockFormat().headingLevel() == 1)
            return b.text();
    // A null string equals no real title, so a page without such a heading fails the caller's
    // comparison.
    return QString();
}

// For HTML that is in no window; heading() alone also serves the live document of the browser.
QString headingOf(const QString& html)
{
    QTextDocument doc;
    doc.setHtml(html);
    return heading(doc);
}

// Selects from the first to the last position inside the cell. A cell with several paragraphs
// would come back with Unicode paragraph separators between them, not newlines.
QString cellText(QTextTable* table, int row, int column)
{
    QTextCursor c = table->cellAt(row, column).firstCursorPosition();
    c.setPosition(table->cellAt(row, column).lastCursorPosition().position(), QTextCursor::KeepAnchor);
    return c.selectedText();
}

// The rows of a rules page's table of facts, by their first cell.
QMap<QString, QString> facts(const QString& html)
{
    QTextDocument doc;
    doc.setHtml(html);
    QMap<QString, QString> rows;
    // Looks at the direct children of the root frame and stops after the first table, so later
    // tables on a page do not mix into the facts. Without a table the map stays empty, and looking
    // up a key then yields an empty string.
    for (QTextFrame* frame : doc.rootFrame()->childFrames())
        if (auto* table = qobject_cast<QTextTable*>(frame)) {
            for (int r = 0; r < table->rows(); ++r)
                rows.insert(cellText(table, r, 0), cellText(table, r, 1));
            break;
        }
    return rows;
}

// Every link target of a page, in order.
QStringList links(const QString& html)
{
    QTextDocument doc;
    doc.setHtml(html);
    QStringList hrefs;
    // Qt splits a link into several fragments when its text changes format. Repeats of the
    // previous target are therefore dropped, which also makes two neighbouring links to the same
    // target count as one.
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next())
        for (auto it = b.begin(); !it.atEnd(); ++it)
            if (it.fragment().charFormat().isAnchor()
                && (hrefs.isEmpty() || hrefs.last() != it.fragment().charFormat().anchorHref()))
                hrefs << it.fragment().charFormat().anchorHref();
    return hrefs;
}

// The first whole number in a text, or -1.
int firstNumber(const QString& text)
{
    // "44 cards, 34 face down" gives 44, and "None (every card is dealt)" gives -1.
    const QRegularExpressionMatch m = QRegularExpression(QStringLiteral("\\d+")).match(text);
    return m.hasMatch() ? m.captured().toInt() : -1;
}

// Clicks the link to `href` in the open help window as a player would: the
// press and release go through the window, so a window that a modal dialog
// blocks does not get them.
bool clickLink(const QString& href)
{
    QTextBrowser* b = browser();
    if (!b)
        return false;
    QTextDocument* doc = b->document();
    for (QTextBlock block = doc->begin(); block.isValid(); block = block.next())
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment f = it.fragment();
            if (!f.charFormat().isAnchor() || f.charFormat().anchorHref() != href)
                continue;
            QTextCursor c(doc);
            // Aims at the middle of the link's text, away from its edges: a fragment at position
            // 40 with 10 characters is clicked at 45.
            c.setPosition(f.position() + f.length() / 2);
            b->setTextCursor(c);
            b->ensureCursorVisible();
            // cursorRect is relative to the viewport and changes with scrolling, so it is read
            // only after the cursor has been made visible.
            const QPoint inViewport = b->cursorRect(c).center();
            QWidget* window = b->window();
            const QPoint inWindow = b->viewport()->mapTo(window, inViewport);
            // windowHandle() is null until the native window exists, so callers wait for the
            // window to be exposed before they click.
            QTest::mouseClick(window->windowHandle(), Qt::LeftButton, Qt::NoModifier, inWindow);
            // True says that the link was found and clicked, not that it led anywhere; callers
            // check CurrentTopic for that.
            return true;
        }
    return false;
}

// Counts by title over the application's top-level widgets and not through HelpWindow(), so that a
// second window would be noticed even if HelpWindow() did not return it.
int visibleHelpWindows()
{
    int n = 0;
    for (QWidget* w : QApplication::topLevelWidgets())
        n += w->isVisible() && w->windowTitle() == QLatin1String("Tavrenne Help") ? 1 : 0;
    return n;
}

// Deletes instead of closing, so the window is gone on return without the event loop having to
// run.
void closeHelp()
{
    if (QWidget* help = mHelp::HelpWindow())
        delete help;
}

QString contentsHref() { return mHelp::TopicUrl(mHelp::ContentsTopic).toString(); }

} // namespace

// Qt Test pairs the slots by name: a slot ending in _data fills the table, and the slot without
// that ending runs once for each row.
class TestHelpWindow : public QObject {
    Q_OBJECT

private slots:
    // Qt Test calls this after each test function and each data row, also when a check has failed
    // and returned early.
    void cleanup() { closeHelp(); }

    // Each of the 35 pages exists, names its game type, links back to the
    // contents and deals every card either to the tableau or to the stock.
    void everyRulesPage()
    {
        for (int16_t id = FirstGameID; id <= LastGameID; ++id) {
            const cGames g = mGames::Definition(id);
            const QString html = mHelp::PageHtml(id);
            QCOMPARE(headingOf(html), g.Name());
            QVERIFY2(links(html).contains(contentsHref()), qPrintable(g.Name()));
            const QMap<QString, QString> f = facts(html);
            const int dealt = firstNumber(f.value(QStringLiteral("Dealt")));
            // A stock of "None" parses as -1 and is raised to 0, so that the sum below works for
            // both kinds of game: Spider gives 44 + 60 = 104, Arena 52 + 0 = 52.
            const int stock = std::max(0, firstNumber(f.value(QStringLiteral("Stock"))));
            // A missing "Dealt" row reads as -1 and is caught here, before the sum.
            QVERIFY2(dealt > 0, qPrintable(g.Name()));
            QCOMPARE(dealt + stock, int(g.TotalCards()));
        }
    }

    // The contents page lists every game type once, in the order of the
    // selection dialog, and every link of every page leads to a topic.
    void contentsPage()
    {
        const QString html = mHelp::PageHtml(mHelp::ContentsTopic);
        QCOMPARE(headingOf(html), QStringLiteral("Tavrenne Help"));
        QStringList expected;
        for (int16_t id : mGames::SortedGameIDs())
            expected << mHelp::TopicUrl(id).toString();
        // Comparing whole lists checks the order and the completeness at once, and also that the
        // page has no link besides those to the games.
        QCOMPARE(links(html), expected);
        // Topic 0 yields the contents page, so this loop covers the contents and the rules pages
        // together.
        for (int16_t topic = 0; topic <= LastGameID; ++topic)
            for (const QString& href : links(mHelp::PageHtml(topic)))
                QVERIFY2(mHelp::TopicOfUrl(QUrl(href)) >= 0, qPrintable(href));
    }

    void pageStatesDefinition_data()
    {
        QTest::addColumn<int>("id");
        QTest::addColumn<QStringList>("values");  // the rows of the table of facts, in order
        QTest::addColumn<QString>("says");        // a sentence of the page's rules

        const QString four = QStringLiteral("Hearts, Spades, Diamonds and Clubs");
        const QString none = QStringLiteral("None (every card is dealt)");
        const QString drs = QStringLiteral("Down Regardless of Suit");
        const QString dss = QStringLiteral("Down Same Suit");
        // With a small c this is the text for an empty tableau pile. The arranging order spells
        // "Any Card" with a capital, and the comparison is exact, so the two cannot share a
        // constant.
        const QString any = QStringLiteral("Any card");
        const QString two = QStringLiteral("Two (104 Cards)");
        const QString one = QStringLiteral("One (52 Cards)");
        // The Reserve row says just "None", while the Stock row uses the longer text above.
        const QString noCells = QStringLiteral("None");
        // 60 stock cards over 10 piles make the 6 rows, and 44 dealt cards with 34 face down leave
        // one face up per pile.
        QTest::newRow("Spider") << 27
            << QStringList{two, four, "10 piles", "44 cards, 34 face down", "60 cards, dealt in rows", noCells,
                           "8 piles", drs, dss, any}
            << "The 60 cards of the stock make 6 rows.";
        QTest::newRow("Baker's Spider, reserve") << 2
            << QStringList{one, four, "8 piles", "52 cards, all face up", none, "4 cells", "4 piles", drs, dss, any}
            << "Each of the 4 reserve cells holds one card.";
        QTest::newRow("Double Klondike Spider, waste") << 8
            << QStringList{two, four, "10 piles", "55 cards, all face up", "49 cards, turned onto the waste",
                           noCells, "8 piles", drs, dss, any}
            << "Click the stock to turn its top card face up onto the waste.";
        // Differs from Spider's facts in the stock row alone, which shows that the page follows
        // how the stock is played and not just the card counts.
        QTest::newRow("Pendulum, waste") << 20
            << QStringList{two, four, "10 piles", "44 cards, 34 face down", "60 cards, turned onto the waste",
                           noCells, "8 piles", drs, dss, any}
            << "The stock is gone through once: there is no redeal.";
        // The stock is smaller than the number of piles: 52 - 49 leaves 3 cards for 7 piles, hence
        // the wording for a short row.
        QTest::newRow("Scorpion, Kings only") << 23
            << QStringList{one, four, "7 piles", "49 cards, 12 face down", "3 cards, dealt in rows", noCells,
                           "4 piles", dss, "Any Card", "King only"}
            << "The 3 cards of the stock make one short row, onto the first 3 piles.";
        // The 12 cards face down are 3 in each of 4 piles.
        QTest::newRow("Double Scorpion") << 9
            << QStringList{two, four, "9 piles", "104 cards, 12 face down", none, noCells, "4 piles", dss,
                           "Any Card", "King only"}
            << "In piles 1 to 4 the bottom 3 cards lie face down";
        // The uneven deal adds up as 2 x 5 + 4 x 4 = 26.
        QTest::newRow("Stripped Spider") << 32
            << QStringList{"Stripped (26 Cards)", "Hearts and Spades", "6 piles", "26 cards, all face up", none,
                           noCells, "2 piles", drs, dss, any}
            << "piles 1 and 2 get 5 cards each and piles 3 to 6 get 4 cards each";
        // One suit has 13 different cards, so 52 cards hold each of them 52 / 13 = 4 times.
        QTest::newRow("Arena, one suit") << 1
            << QStringList{one, "Hearts only", "8 piles", "52 cards, all face up", none, noCells, "4 piles", dss,
                           dss, any}
            << "52 cards, all Hearts, every card four times.";
        QTest::newRow("Spider Two Suit") << 31
            << QStringList{two, "Hearts and Spades", "10 piles", "44 cards, 34 face down",
                           "60 cards, dealt in rows", noCells, "8 piles", drs, dss, any}
            << "104 cards, Hearts and Spades only, every card four times.";
        // The tableau order and the arranging order are the same here, which is what the sentence
        // in brackets reports; the next row has two different orders.
        QTest::newRow("Galaxy, arranging by the tableau order") << 17
            << QStringList{one, "Hearts only", "8 piles", "52 cards, all face up", none, "4 cells", "4 piles", dss,
                           dss, any}
            << "(the same order as for building)";
        QTest::newRow("Spidercells, alternate colours") << 28
            << QStringList{one, four, "8 piles", "52 cards, all face up", none, "4 cells", "4 piles", drs,
                           "Down Alternate Color", any}
            << "from a King down to an Ace on top, in alternating colours";
        QTest::newRow("See-Saw Spider, random piles") << 24
            << QStringList{one, four, "8 piles", "52 cards, all face up, at random", none, noCells, "4 piles", drs,
                           dss, any}
            << "each onto a pile drawn at random";
        // 5 x 12 + 4 x 11 = 104, so the whole pack is dealt and the stock row must read as none.
        QTest::newRow("Epic, a playable stock left empty") << 14
            << QStringList{two, four, "9 piles", "104 cards, all face up", none, noCells, "4 piles", drs, dss, any}
            << "piles 1 to 5 get 12 cards each and piles 6 to 9 get 11 cards each";
        // 1 + 2 + ... + 7 = 28 cards, of which the 7 top ones lie face up and 21 face down; the
        // other 24 form the stock.
        QTest::newRow("Spiderette, triangle") << 29
            << QStringList{one, four, "7 piles", "28 cards, 21 face down", "24 cards, dealt in rows", noCells,
                           "4 piles", drs, dss, any}
            << "the piles get 1, 2, 3, 4, 5, 6 and 7 cards, in turn. Only the top card of each pile lies face up.";
        // The pile sizes rise and fall again and add up to 34, which leaves 18 of the 52 cards for
        // the stock.
        QTest::newRow("Cone Spider") << 4
            << QStringList{one, four, "9 piles", "34 cards, all face up", "18 cards, dealt in rows", noCells,
                           "4 piles", drs, dss, any}
            << "the piles get 2, 3, 4, 5, 6, 5, 4, 3 and 2 cards, in turn";
        // 5 rows of 3 are the 15 piles, and one card face up on each leaves 104 - 15 = 89 face
        // down.
        QTest::newRow("Double Fan Spider, one foundation") << 6
            << QStringList{two, four, "15 piles", "104 cards, 89 face down", none, noCells, "1 pile", drs, dss, any}
            << "The tableau piles lie in 5 rows of 3, each pile fanned out to the right";
        // The foundations' own building order is in none of the ten facts, so only the sentence
        // checks it.
        QTest::newRow("Vertical Scorpion, foundations down") << 33
            << QStringList{one, four, "4 piles", "52 cards, all face up", none, noCells, "4 piles", dss,
                           "Any Card", any}
            << "no card can follow it there by hand, since the foundations build Down Regardless of Suit.";
    }

    void pageStatesDefinition()
    {
        QFETCH(int, id);
        QFETCH(QStringList, values);
        QFETCH(QString, says);
        const QString html = mHelp::PageHtml(int16_t(id));
        const QMap<QString, QString> f = facts(html);
        const QStringList keys = {"Deck", "Suits", "Tableau", "Dealt", "Stock", "Reserve", "Foundations",
                                  "Tableau Card Order", "Card Arranging Order", "Empty tableau pile"};
        // values is indexed without a bounds check, so each data row must list ten texts in the
        // order of keys. A fact missing from the page reads as an empty string and fails, as no
        // expected text is empty.
        for (qsizetype i = 0; i < keys.size(); ++i)
            QCOMPARE(f.value(keys[i]), values[i]);
        // The sentence is searched in the plain text, so tags or entities inside it do not matter.
        // On failure the whole page text is printed.
        QTextDocument doc;
        doc.setHtml(html);
        QVERIFY2(doc.toPlainText().contains(says), qPrintable(doc.toPlainText()));
    }

    // Rules and Contents open one window, independent of any other, and
    // switch it to the topic asked for.
    void showTopicAndContents()
    {
        mHelp::ShowTopic(27);
        // A QPointer turns null when the window is destroyed, so the comparisons with help.data()
        // below also fail if the window was replaced by a new one.
        QPointer<QWidget> help = mHelp::HelpWindow();
        QVERIFY(help);
        QVERIFY(QTest::qWaitForWindowExposed(help));
        QVERIFY(help->isWindow());
        QVERIFY(help->parentWidget() == nullptr);
        QCOMPARE(help->windowTitle(), QStringLiteral("Tavrenne Help"));
        QCOMPARE(mHelp::CurrentTopic(), int16_t(27));
        QCOMPARE(heading(*browser()->document()), QStringLiteral("Spider"));

        // Asked again while another window is active: the same window comes
        // to the front with the new topic.
        QWidget other;
        other.show();
        other.activateWindow();
        // The other window must really be active first; otherwise the later wait for the help
        // could succeed without ShowContents having brought it forward.
        QVERIFY(QTest::qWaitForWindowActive(&other));
        mHelp::ShowContents();
        QCOMPARE(mHelp::HelpWindow(), help.data());
        QCOMPARE(mHelp::CurrentTopic(), mHelp::ContentsTopic);
        QCOMPARE(heading(*browser()->document()), QStringLiteral("Tavrenne Help"));
        QVERIFY(QTest::qWaitForWindowActive(help));
        mHelp::ShowTopic(5);
        QCOMPARE(mHelp::HelpWindow(), help.data());
        QCOMPARE(mHelp::CurrentTopic(), int16_t(5));
        QCOMPARE(visibleHelpWindows(), 1);

        // A reasonable size, inside the screen.
        QVERIFY(help->width() >= 300 && help->height() >= 300);
        // frameGeometry includes the title bar and borders, and availableGeometry leaves out areas
        // such as a task bar.
        QVERIFY(help->screen()->availableGeometry().contains(help->frameGeometry()));
    }

    void unknownTopicShowsContents_data()
    {
        QTest::addColumn<int>("id");
        // Takes the values on either side of the valid range 1 to 35, one far outside, and the
        // limits of int16_t, which pass the casts in the test unchanged.
        for (int id : {0, -1, 36, 1000, int(SHRT_MIN), int(SHRT_MAX)})
            QTest::addRow("%d", id) << id;
    }

    void unknownTopicShowsContents()
    {
        QFETCH(int, id);
        // Starts from a valid topic, so that the contents must come from a switch and cannot be a
        // page left from before.
        mHelp::ShowTopic(27);
        mHelp::ShowTopic(int16_t(id));
        QCOMPARE(mHelp::CurrentTopic(), mHelp::ContentsTopic);
        QCOMPARE(heading(*browser()->document()), QStringLiteral("Tavrenne Help"));
        QCOMPARE(headingOf(mHelp::PageHtml(int16_t(id))), QStringLiteral("Tavrenne Help"));
    }

    // Owned, the window belongs to its owner and closes with it; without an
    // owner it stands alone. One window serves both, handed over on request.
    void ownedAndIndependent()
    {
        // -1 stands for no open help window.
        QCOMPARE(mHelp::CurrentTopic(), int16_t(-1));
        auto owner = std::make_unique<QDialog>();
        owner->show();
        mHelp::ShowTopic(3, owner.get());
        QPointer<QWidget> help = mHelp::HelpWindow();
        QVERIFY(help);
        QCOMPARE(help->parentWidget(), owner.get());
        // A child widget is normally embedded in its parent, so owning the help must not cost it
        // its status as a window of its own.
        QVERIFY(help->isWindow());
        QVERIFY(help->isVisible());

        mHelp::ShowTopic(4);
        QCOMPARE(mHelp::HelpWindow(), help.data());
        QVERIFY(help->parentWidget() == nullptr);
        // Qt hides a widget when its parent changes, so staying visible after the handover needs
        // its own check.
        QVERIFY(help->isVisible());
        QCOMPARE(mHelp::CurrentTopic(), int16_t(4));
        owner->close();
        // Runs any deletion that the close has put off, since otherwise the check below could pass
        // just because the window had not been deleted yet.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(help);  // independent now: the owner's closing leaves it open

        owner->show();
        mHelp::ShowTopic(5, owner.get());
        QCOMPARE(help->parentWidget(), owner.get());
        QVERIFY(help->isVisible());
        owner->hide();  // the dialog's Play hides it before it goes
        // The window may go only once events are processed, so this waits for it instead of
        // checking at once.
        QTRY_VERIFY(!help);
        QCOMPARE(mHelp::CurrentTopic(), int16_t(-1));

        owner->show();
        mHelp::ShowTopic(6, owner.get());
        help = mHelp::HelpWindow();
        // Destroying a QObject destroys its children immediately, so plain checks are enough here.
        owner.reset();
        QVERIFY(!help);
        QVERIFY(!mHelp::HelpWindow());
    }

    // Rules from a modal dialog: the help that the dialog owns takes the
    // mouse while the dialog runs, also when it was open before on its own.
    void usableFromModalDialog_data()
    {
        QTest::addColumn<bool>("openBefore");
        QTest::newRow("opened from the dialog") << false;
        QTest::newRow("open before the dialog") << true;
    }

    void usableFromModalDialog()
    {
        QFETCH(bool, openBefore);
        if (openBefore)
            mHelp::ShowContents();
        QDialog dialog;
        bool clicked = false;
        int16_t topic = -1;
        QWidget* parent = nullptr;
        // The timer fires once exec() below runs its event loop, so the click happens while the
        // dialog is modal. A failing QVERIFY would return from the lambda alone and leave the
        // dialog running, so the results are stored and checked after exec().
        QTimer::singleShot(0, &dialog, [&] {
            // Topic 0 brings up the contents, the page that has a link to topic 27.
            mHelp::ShowTopic(0, &dialog);
            if (QTest::qWaitForWindowExposed(mHelp::HelpWindow())) {
                clicked = clickLink(mHelp::TopicUrl(27).toString());
                topic = mHelp::CurrentTopic();
                parent = mHelp::HelpWindow()->parentWidget();
            }
            // Stands outside the if so that exec() returns even when the help never appears;
            // clicked then stays false and fails the test.
            dialog.accept();
        });
        dialog.exec();
        QVERIFY(clicked);
        QCOMPARE(parent, &dialog);
        QCOMPARE(topic, int16_t(27));
    }

    // Every link of the contents leads to its rules page, and each rules
    // page's Contents link back.
    void contentsLinksLeadToRules_data()
    {
        QTest::addColumn<int>("id");
        // The name goes through "%s" because addRow treats its first argument as a format string.
        for (int16_t id : mGames::SortedGameIDs())
            QTest::addRow("%s", qPrintable(mGames::Definition(id).Name())) << int(id);
    }

    void contentsLinksLeadToRules()
    {
        QFETCH(int, id);
        mHelp::ShowContents();
        QVERIFY(QTest::qWaitForWindowExposed(mHelp::HelpWindow()));
        QVERIFY(clickLink(mHelp::TopicUrl(int16_t(id)).toString()));
        QCOMPARE(mHelp::CurrentTopic(), int16_t(id));
        QCOMPARE(heading(*browser()->document()), mGames::Definition(int16_t(id)).Name());
        // The second click happens on the rules page that the first one opened, so it tests that
        // page's link as it works in the window.
        QVERIFY(clickLink(contentsHref()));
        QCOMPARE(mHelp::CurrentTopic(), mHelp::ContentsTopic);
    }

    void escapeCloses()
    {
        mHelp::ShowTopic(27);
        QPointer<QWidget> help = mHelp::HelpWindow();
        QVERIFY(QTest::qWaitForWindowExposed(help));
        // Sent to the text browser and not to the window around it, so the key has to work from
        // the view that shows the page.
        QTest::keyClick(browser(), Qt::Key_Escape);
        QTRY_VERIFY(!help);
        QCOMPARE(mHelp::CurrentTopic(), int16_t(-1));
    }

    // The window shows its own pages only: no local file, no address from
    // outside, whatever asks for it.
    void loadsNothingFromOutside()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString page = dir.filePath(QStringLiteral("page.html"));
        QFile file(page);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("<h1>Outside</h1>");
        // Closing writes the text out. The file has to exist and be readable, or the empty results
        // below would prove nothing.
        file.close();

        mHelp::ShowTopic(27);
        QTextBrowser* b = browser();
        for (int type : {int(QTextDocument::HtmlResource), int(QTextDocument::ImageResource),
                         int(QTextDocument::StyleSheetResource)}) {
            QVERIFY(b->loadResource(type, QUrl::fromLocalFile(page)).isNull());
            QVERIFY(b->loadResource(type, QUrl(QStringLiteral("page.html"))).isNull());
        }
        // QTextBrowser resolves relative names against its search paths, so with this folder added
        // its standard lookup would find page.html.
        b->setSearchPaths(b->searchPaths() << dir.path());
        QVERIFY(b->loadResource(QTextDocument::HtmlResource, QUrl(QStringLiteral("page.html"))).isNull());
        // No help page carries such links, so the signal is emitted directly to stand for a click.
        // Topic and heading must stay as they were.
        emit b->anchorClicked(QUrl::fromLocalFile(page));
        emit b->anchorClicked(QUrl(QStringLiteral("https://example.org/")));
        QCOMPARE(mHelp::CurrentTopic(), int16_t(27));
        QCOMPARE(heading(*b->document()), QStringLiteral("Spider"));
    }
};

// A static object, so the class is registered during static initialisation; the test object is
// created only when the stored function is called.
TAVRENNE_TEST(TestHelpWindow)
#include "tst_help_window.moc"
