/*
 * Tests the dialog for table colour, animation speeds and sounds against a settings store of its
 * own and two table surfaces. Table sets up both, and has to be created before the dialog, which
 * reads the store when it is constructed. Each test then changes controls, closes the dialog and
 * compares the raw stored texts from storedKeys() with a list built by defaults() and with(). The
 * colours of PicMain and PicBack show whether the table was repainted.
 */
#include "dialogs/customize_dialog.h"

#include "records/settings_store.h"
#include "settings_sandbox.h"
#include "table/picture_box.h"
#include "table/table_background.h"
#include "table/table_colours.h"
#include "test_registry.h"

#include <QGroupBox>
#include <QListWidget>
#include <QPushButton>
#include <QSlider>
#include <QTabWidget>
#include <QTest>

#include <array>
#include <optional>

namespace {

// The twelve settings that OK writes, in the order it writes them.
const QStringList Keys{"ColorIndex",   "CardSpeed",     "UndoSpeed",   "UndoallSpeed", "ReplaySpeed", "SoundStart",
                       "SoundCardUp",  "SoundCardDown", "SoundAutoPlay", "SoundUndo",  "SoundRedo",   "SoundWin"};

// What the store holds under the twelve keys: "Key=text", or "Key" when missing.
QStringList storedKeys()
{
    // A missing key gives its bare name, so a result equal to Keys means that nothing was stored.
    // A key stored with an empty text would give "Key=" and still be told apart.
    QStringList s;
    for (const QString& key : Keys) {
        const std::optional<QString> text = SettingsSandbox::readText(QStringLiteral("Data"), key);
        s << (text ? key + u'=' + *text : key);
    }
    return s;
}

// The defaults of an empty store, as OK writes them back.
QStringList defaults()
{
    return {"ColorIndex=23",   "CardSpeed=5",      "UndoSpeed=5",      "UndoallSpeed=2",
            "ReplaySpeed=7",   "SoundStart=-1",    "SoundCardUp=0",    "SoundCardDown=0",
            "SoundAutoPlay=-1", "SoundUndo=-1",    "SoundRedo=-1",     "SoundWin=-1"};
}

// Replaces the entries whose key matches a change and keeps the order, which the list comparisons
// depend on. with(defaults(), {"CardSpeed=0"}) differs from defaults() in that one entry. A change
// whose key is not in the list has no effect.
QStringList with(QStringList list, const QStringList& changes)
{
    for (const QString& c : changes)
        for (QString& entry : list)
            if (entry.section(u'=', 0, 0) == c.section(u'=', 0, 0))
                entry = c;
    return list;
}

QList<int> slidersOf(const frmCustomize& d)
{
    return {d.Slider1->value(), d.Slider2->value(), d.Slider3->value(), d.Slider4->value()};
}

// One character for each sound in list order, x for checked and - for unchecked.
QString checksOf(const frmCustomize& d)
{
    QString s;
    for (int i = 0; i < d.lvSound->count(); ++i)
        s += d.lvSound->item(i)->checkState() == Qt::Checked ? u'x' : u'-';
    return s;
}

// The main window's two table surfaces, painted in Darkgreen as at start-up.
struct Table {
    // The surfaces are registered first, since PaintBackground() is given just a colour and paints
    // what was registered. The dialog tests look for this Darkgreen to see that the table was left
    // alone.
    Table()
    {
        mGen::SetBackgroundSurfaces(&PicMain, &PicBack);
        mGen::PaintBackground(RGBValue(0, 100, 0));
    }
    // Runs before the two picture boxes are destroyed, so no pointer to them is left behind for
    // the next test.
    ~Table() { mGen::SetBackgroundSurfaces(nullptr, nullptr); }
    Table(const Table&) = delete;
    Table& operator=(const Table&) = delete;
    SettingsSandbox sandbox;
    PictureBox PicMain;
    PictureBox PicBack;
};

// Clicks the colour item at position n (from 1).
void clickColour(frmCustomize& d, int n)
{
    // Colour numbers start at 1 and list rows at 0, so number 106 is row 105.
    QListWidgetItem* item = d.ListView1->item(n - 1);
    // An item far down the list has its rectangle outside the viewport until it is scrolled into
    // view, and the click would miss it.
    d.ListView1->scrollToItem(item);
    // The viewport, not the list itself, takes the mouse events, and visualItemRect() is in
    // viewport coordinates.
    QTest::mouseClick(d.ListView1->viewport(), Qt::LeftButton, {}, d.ListView1->visualItemRect(item).center());
}

} // namespace

class TestCustomizeDialog : public QObject {
    Q_OBJECT
private slots:
    // Opened on an empty store: the "Background" tab in front, Darkgreen (item 23
    // of 129) selected and in the preview, each slider at 50 minus its
    // default speed, the sound boxes checked as their defaults say.
    void emptyStore()
    {
        Table t;
        frmCustomize d;
        d.show();
        QCOMPARE(d.windowTitle(), QStringLiteral("Customize"));
        QCOMPARE(d.SSTab1->currentIndex(), 0);
        QCOMPARE(d.SSTab1->tabText(0), QStringLiteral("Background"));
        QCOMPARE(d.SSTab1->tabText(1), QStringLiteral("Animation && Sounds"));  // shows one ampersand
        QCOMPARE(d.ListView1->count(), 129);
        QCOMPARE(d.ListView1->item(0)->text(), QStringLiteral("Antiquewhite"));
        QCOMPARE(d.ListView1->item(128)->text(), QStringLiteral("Yellowgreen"));
        // Each item carries its colour number, counted from 1, as data; that number is what
        // ColorIndex stores.
        for (int n = 1; n <= 129; ++n)
            QCOMPARE(d.ListView1->item(n - 1)->data(frmCustomize::TagRole).toInt(), n);
        QCOMPARE(d.ListView1->selectedItems(), QList<QListWidgetItem*>{d.ListView1->item(22)});
        QCOMPARE(d.ListView1->item(22)->text(), QStringLiteral("Darkgreen"));
        QCOMPARE(d.Picture1->GradientColor(), RGBValue(0, 100, 0));
        QCOMPARE(d.Picture1->GradientMode(), int16_t(1));
        // Sliders run opposite to the stored speeds: the defaults 5, 5, 2 and 7 show as 45, 45, 48
        // and 43.
        QCOMPARE(slidersOf(d), (QList<int>{45, 45, 48, 43}));
        QStringList sounds;
        for (int i = 0; i < d.lvSound->count(); ++i)
            sounds << d.lvSound->item(i)->text();
        QCOMPARE(sounds, (QStringList{"Initial Shuffle", "Card Up", "Card Down", "Autoplay Move", "Undo", "Redo",
                                      "Game Won"}));
        // Card Up and Card Down are the two sounds that are off by default.
        QCOMPARE(checksOf(d), QStringLiteral("x--xxxx"));
        QStringList frames;
        for (const QGroupBox* f : d.SpeedFrames)
            frames << f->title();
        QCOMPARE(frames, (QStringList{"Card Moving Speed", "Undo/Redo Speed", "Undoall/Redoall Speed", "Replay Speed"}));
        for (const QSlider* s : {d.Slider1, d.Slider2, d.Slider3, d.Slider4}) {
            QCOMPARE(s->minimum(), 0);
            QCOMPARE(s->maximum(), 50);
        }
        QCOMPARE(storedKeys(), Keys);  // opening writes nothing
    }

    // OK writes all twelve settings, what the dialog shows, and repaints the
    // table before the dialog closes. Stored values out of range show held
    // to the range and are stored so.
    void okWritesAll_data()
    {
        // Each row gives the stored texts, the colour and slider values the dialog should show for
        // them, and the full store after OK.
        QTest::addColumn<QStringList>("stored");
        QTest::addColumn<int>("shownColour");
        QTest::addColumn<QList<int>>("sliders");
        QTest::addColumn<QStringList>("written");

        QTest::newRow("empty store, nothing changed") << QStringList{} << 23 << QList<int>{45, 45, 48, 43} << defaults();
        // The sliders are 50 minus each speed: 0 shows as 50, 50 as 0, 17 as 33 and 3 as 47. The
        // switches that are not stored take their defaults and are written out with the rest.
        QTest::newRow("stored values kept")
            << QStringList{"ColorIndex=129", "CardSpeed=0", "UndoSpeed=50", "UndoallSpeed=17", "ReplaySpeed=3",
                           "SoundStart=0", "SoundWin=0"}
            << 129 << QList<int>{50, 0, 33, 47}
            << with(defaults(), {"ColorIndex=129", "CardSpeed=0", "UndoSpeed=50", "UndoallSpeed=17", "ReplaySpeed=3",
                                 "SoundStart=0", "SoundWin=0"});
        // A nonzero value counts as checked, and OK writes it back as -1.
        QTest::newRow("a switch stored as 1") << QStringList{"SoundCardUp=1"} << 23 << QList<int>{45, 45, 48, 43}
                                              << with(defaults(), {"SoundCardUp=-1"});
        // A colour number outside 1 to 129 goes to the default 23, not to the nearer end of the
        // list as a speed does.
        QTest::newRow("colour 0") << QStringList{"ColorIndex=0"} << 23 << QList<int>{45, 45, 48, 43} << defaults();
        QTest::newRow("colour 130") << QStringList{"ColorIndex=130"} << 23 << QList<int>{45, 45, 48, 43} << defaults();
        QTest::newRow("colour -32768") << QStringList{"ColorIndex=-32768"} << 23 << QList<int>{45, 45, 48, 43}
                                       << defaults();
        // Speeds go to the nearer end: 60 becomes 50, which is slider 0, and -5 becomes 0, which
        // is slider 50.
        QTest::newRow("speeds outside 0-50")
            << QStringList{"CardSpeed=60", "UndoSpeed=-5", "UndoallSpeed=32767", "ReplaySpeed=-32768"} << 23
            << QList<int>{0, 50, 0, 50}
            << with(defaults(), {"CardSpeed=50", "UndoSpeed=0", "UndoallSpeed=50", "ReplaySpeed=0"});
    }
    void okWritesAll()
    {
        QFETCH(QStringList, stored);
        QFETCH(int, shownColour);
        QFETCH(QList<int>, sliders);
        QFETCH(QStringList, written);
        Table t;
        // Written before the dialog is constructed, since it would not see later changes. The
        // second section() call takes the text after the first equals sign.
        for (const QString& s : stored)
            SettingsSandbox::writeText(QStringLiteral("Data"), s.section(u'=', 0, 0), s.section(u'=', 1));
        frmCustomize d;
        d.show();
        QCOMPARE(d.ListView1->currentRow(), shownColour - 1);
        QCOMPARE(d.ShownColorIndex(), int16_t(shownColour));
        QCOMPARE(slidersOf(d), sliders);
        // Stays empty if finished() never fires, so the comparison below fails instead of matching
        // some colour by chance.
        std::optional<int32_t> tableAtClose;
        // Notes the table's colour at the moment of closing; a repaint that came after it would be
        // caught here, though the check on PicMain further down would still pass.
        connect(&d, &QDialog::finished, this, [&] { tableAtClose = t.PicBack.GradientColor(); });

        QTest::mouseClick(d.cmdOK, Qt::LeftButton);

        QVERIFY(d.isHidden());
        QCOMPARE(d.result(), int(QDialog::Accepted));
        QCOMPARE(storedKeys(), written);
        const int32_t colour = mFunc::GetNamedColor(int16_t(shownColour)).Color;
        QCOMPARE(tableAtClose, std::optional<int32_t>(colour));
        QCOMPARE(t.PicMain.GradientColor(), colour);
    }

    // A slider at its right end stores speed 0, at its left end speed 50.
    void sliderEnds_data()
    {
        // End moves a slider to its maximum 50, which stores 50 - 50 = 0; Home moves it to 0,
        // which stores 50.
        QTest::addColumn<int>("slider");
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("setting");
        QTest::newRow("Card Moving, right end") << 0 << int(Qt::Key_End) << "CardSpeed=0";
        QTest::newRow("Card Moving, left end") << 0 << int(Qt::Key_Home) << "CardSpeed=50";
        QTest::newRow("Undo/Redo, right end") << 1 << int(Qt::Key_End) << "UndoSpeed=0";
        QTest::newRow("Undo/Redo, left end") << 1 << int(Qt::Key_Home) << "UndoSpeed=50";
        QTest::newRow("Undoall/Redoall, right end") << 2 << int(Qt::Key_End) << "UndoallSpeed=0";
        QTest::newRow("Undoall/Redoall, left end") << 2 << int(Qt::Key_Home) << "UndoallSpeed=50";
        QTest::newRow("Replay, right end") << 3 << int(Qt::Key_End) << "ReplaySpeed=0";
        QTest::newRow("Replay, left end") << 3 << int(Qt::Key_Home) << "ReplaySpeed=50";
    }
    void sliderEnds()
    {
        QFETCH(int, slider);
        QFETCH(int, key);
        QFETCH(QString, setting);
        Table t;
        frmCustomize d;
        d.show();
        // The sliders are on the second tab, which has to be in front for the key to reach a
        // visible control.
        d.SSTab1->setCurrentIndex(1);
        QSlider* s = std::array{d.Slider1, d.Slider2, d.Slider3, d.Slider4}[size_t(slider)];
        QTest::keyClick(s, Qt::Key(key));
        QTest::mouseClick(d.cmdOK, Qt::LeftButton);
        // Comparing all twelve entries shows that the slider changed its own setting and no other.
        QCOMPARE(storedKeys(), with(defaults(), {setting}));
    }

    // Choosing a colour by mouse or key shows it in the preview only; OK
    // stores the number chosen, also where two names share a colour.
    void chooseColour_data()
    {
        QTest::addColumn<int>("click");  // 0: the Down key instead
        QTest::addColumn<int>("chosen");
        QTest::addColumn<int>("colour");
        // Aqua and Cyan have the same RGB value, so a number looked up from the colour would give
        // the same answer for both rows. Expecting 2 and 18 proves that the chosen item decides.
        QTest::newRow("Aqua") << 2 << 2 << RGBValue(0, 255, 255);
        QTest::newRow("Cyan") << 18 << 18 << RGBValue(0, 255, 255);
        QTest::newRow("Yellowgreen, the last") << 129 << 129 << RGBValue(154, 205, 50);
        // The selection starts at the default 23, so one press of Down leads to 24.
        QTest::newRow("the Down key") << 0 << 24 << RGBValue(189, 183, 107);
    }
    void chooseColour()
    {
        QFETCH(int, click);
        QFETCH(int, chosen);
        QFETCH(int, colour);
        Table t;
        frmCustomize d;
        d.show();
        if (click != 0)
            clickColour(d, click);
        else
            QTest::keyClick(d.ListView1, Qt::Key_Down);
        QCOMPARE(d.Picture1->GradientColor(), colour);
        // Until OK is pressed, the table keeps its start colour and the store stays empty.
        QCOMPARE(t.PicBack.GradientColor(), RGBValue(0, 100, 0));
        QCOMPARE(storedKeys(), Keys);
        QTest::keyClick(d.ListView1, Qt::Key_Return);  // Enter presses OK
        QVERIFY(d.isHidden());
        QCOMPARE(storedKeys(), with(defaults(), {QStringLiteral("ColorIndex=%1").arg(chosen)}));
        QCOMPARE(t.PicBack.GradientColor(), colour);
    }

    // The switches follow their check boxes: Space toggles each, OK stores
    // -1 for checked and 0 for not.
    void switches()
    {
        Table t;
        frmCustomize d;
        d.show();
        d.SSTab1->setCurrentIndex(1);
        for (int i = 0; i < d.lvSound->count(); ++i) {
            // Space toggles the current item, so each row is made current first.
            d.lvSound->setCurrentRow(i);
            QTest::keyClick(d.lvSound, Qt::Key_Space);
        }
        // The exact inverse of the default x--xxxx, so each box was toggled once.
        QCOMPARE(checksOf(d), QStringLiteral("-xx----"));
        QTest::mouseClick(d.cmdOK, Qt::LeftButton);
        QCOMPARE(storedKeys(), with(defaults(), {"SoundStart=0", "SoundCardUp=-1", "SoundCardDown=-1",
                                                 "SoundAutoPlay=0", "SoundUndo=0", "SoundRedo=0", "SoundWin=0"}));
    }

    // Cancel, Esc and the close button store nothing and leave the table's
    // colour, whatever was chosen meanwhile.
    void cancel_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("Cancel") << "Cancel";
        QTest::newRow("Esc") << "Esc";
        QTest::newRow("close button") << "close";
    }
    void cancel()
    {
        QFETCH(QString, how);
        Table t;
        frmCustomize d;
        d.show();
        // One change of each kind is made, a colour, a speed and a switch, so that a setting
        // written too early would show up in the store.
        clickColour(d, 106);  // Red
        QCOMPARE(d.Picture1->GradientColor(), RGBValue(255, 0, 0));
        d.Slider2->setValue(0);
        d.lvSound->item(6)->setCheckState(Qt::Unchecked);
        if (how == QLatin1String("Cancel"))
            QTest::mouseClick(d.cmdCancel, Qt::LeftButton);
        else if (how == QLatin1String("Esc"))
            QTest::keyClick(&d, Qt::Key_Escape);
        else
            d.close();
        QVERIFY(d.isHidden());
        QCOMPARE(d.result(), int(QDialog::Rejected));
        QCOMPARE(storedKeys(), Keys);
        QCOMPARE(t.PicBack.GradientColor(), RGBValue(0, 100, 0));
        QCOMPARE(t.PicMain.GradientColor(), RGBValue(0, 100, 0));

        // The next opening shows the store again, not the cancelled choice.
        frmCustomize again;
        // This second dialog is never shown: its controls are already filled from the store by the
        // constructor.
        QCOMPARE(again.ShownColorIndex(), int16_t(23));
        QCOMPARE(again.Slider2->value(), 45);
        QCOMPARE(checksOf(again), QStringLiteral("x--xxxx"));
    }

    // The fixed dialog as the player sees it: every control inside its parent
    // on both tabs, OK the default button.
    void window()
    {
        Table t;
        frmCustomize d;
        d.show();
        QVERIFY(QTest::qWaitForWindowExposed(&d));
        QCOMPARE(d.size(), QSize(415, 347));
        QCOMPARE(d.minimumSize(), d.maximumSize());
        QVERIFY(!d.windowIcon().isNull());
        QVERIFY(d.cmdOK->isDefault());
        QCOMPARE(d.ListView1->mapTo(d.SSTab1, QPoint(0, 0)), QPoint(16, 32));
        QCOMPARE(d.Picture1->mapTo(d.SSTab1, QPoint(0, 0)), QPoint(192, 72));
        // Both tabs are visited because the controls of the tab behind are not visible and would
        // be skipped by the test inside.
        for (int tab = 0; tab < 2; ++tab) {
            d.SSTab1->setCurrentIndex(tab);
            for (QWidget* w : d.findChildren<QWidget*>()) {
                // Besides hidden controls, the direct children of scroll areas are left out, such
                // as the viewport, whose place the list widget manages by itself.
                if (!w->isVisibleTo(&d) || w->parentWidget()->inherits("QAbstractScrollArea"))
                    continue;
                // geometry() is given in the parent's coordinates and the parent's rect() starts
                // at 0, 0, so the two can be compared directly.
                QVERIFY2(w->parentWidget()->rect().contains(w->geometry()), w->metaObject()->className());
            }
        }
        // The loop ends with the second tab in front, the one that holds the sound list, so its
        // position is final here.
        QCOMPARE(d.lvSound->mapTo(d.SSTab1, QPoint(0, 0)), QPoint(16, 36));
    }
};

TAVRENNE_TEST(TestCustomizeDialog)
#include "tst_customize_dialog.moc"
