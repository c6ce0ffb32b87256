/*
 * Tests how a picture box paints its gradient background, alone and in a window laid out like the
 * main one. Expected pixels come from mFunc::GradientImage itself, so the checks cover where and
 * at what height the gradient lies, not its colour formula. The windowed tests build a Table,
 * colour it through mGen::PaintBackground and then look at screen grabs, child order or recorded
 * paint regions. A Table registers its surfaces globally and clears them when it goes, so only one
 * may live at a time.
 */
#include "table/picture_box.h"

#include "table/qt_surface.h"
#include "table/table_background.h"
#include "table/table_colours.h"
#include "test_registry.h"

#include <QPaintEvent>
#include <QScreen>
#include <QTest>

#include <vector>

namespace {

constexpr ControlId card(int16_t index) { return {ControlArray::Cards, index}; }

const int32_t Darkgreen = RGBValue(0, 100, 0);
const int32_t Crimson = RGBValue(220, 20, 60);
const QRgb Grey = qRgb(224, 224, 224);

// The gradient's colour at `row` of an area `height` device pixels high.
QRgb gradientAt(int row, int height, int32_t color)
{
    // The colour depends on the row only, so a strip one pixel wide stands for every column. The
    // height counts too, since it sets how far down the ramp a given row lies.
    return mFunc::GradientImage(QSize(1, height), color, 1).pixel(0, row);
}

// Collects the areas a widget is asked to paint.
class PaintLog : public QObject {
public:
    explicit PaintLog(QWidget* watched) { watched->installEventFilter(this); }
    QRegion painted;
    int count = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint) {
            // The regions are merged, which loses overlaps and repeats; count keeps the number of
            // paint events.
            painted += static_cast<QPaintEvent*>(event)->region();
            ++count;
        }
        // Returning false lets the event go on to the widget, so watching does not stop it from
        // painting.
        return false;
    }
};

// The main window's two table surfaces: PicMain with its border below a
// toolbar strip, the card table inside it, a toolbar and one more child of
// PicMain created after the table.
struct Table {
    // The order of these members matters. Each widget needs its parent built first, and otherChild
    // comes after surface so that it starts in front of the table. Members are destroyed in
    // reverse, so surface goes before the window deletes its child widgets.
    QWidget window;
    PictureBox* picMain = new PictureBox(&window);
    QtTableSurface surface{picMain};
    QWidget* toolbar = new QWidget(&window);
    QWidget* otherChild = new QWidget(picMain);
    // x is 0 + 1 for the border + 34 = 35, y is 20 + 1 = 21.
    static constexpr QPoint TableAt{35, 21};  // in the window: PicMain at (0, 20), its border, 34 in
    static constexpr int InnerHeight = 778;

    Table()
    {
        picMain->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        picMain->setLineWidth(1);
        // The border takes one row at the top and one at the bottom, so the inside covers window
        // rows 21 to 798.
        picMain->setGeometry(0, 20, 1100, InnerHeight + 2);
        // contentsRect leaves out the frame, so the frame style and line width have to be set
        // before this.
        surface.table()->move(picMain->contentsRect().topLeft() + QPoint(34, 0));
        // The toolbar reaches down to row 39 while PicMain starts at row 20. In the shared rows
        // the stacking order decides which one is seen.
        toolbar->setGeometry(0, 0, 1100, 40);
        toolbar->setAutoFillBackground(true);
        otherChild->setGeometry(20, 10, 100, 100);
        otherChild->setAutoFillBackground(true);
        window.resize(1100, 800);
        // PaintBackground takes just a colour and finds its widgets through this registration.
        mGen::SetBackgroundSurfaces(picMain, surface.table());
        window.show();
        if (!QTest::qWaitForWindowExposed(&window))
            qWarning("the table window was not exposed");
    }
    // Runs before the members are destroyed, so the registered pointers never outlive the widgets.
    ~Table() { mGen::SetBackgroundSurfaces(nullptr, nullptr); }
    Table(const Table&) = delete;
    Table& operator=(const Table&) = delete;

    // Takes table pixels and hands Move 15 units for each, so x = 100 becomes 1500. The element is
    // created first and made visible last, once it has its place and picture.
    void placeCard(int16_t index, QPoint px, int number = 1)
    {
        surface.CreateElement(ControlArray::Cards, index);
        surface.Move(card(index), px.x() * 15.0, px.y() * 15.0);
        surface.ShowPicture(card(index), number, false);
        surface.SetVisible(card(index), true);
    }
    // Grabs what is on the screen, unlike QWidget::grab, which would have the widgets paint afresh
    // and hide a stale area. Pending repaints must be flushed first.
    QImage screen() { return window.screen()->grabWindow(window.winId()).toImage(); }
    // Shown again after the window was away: wait for its next paint.
    void showAgain()
    {
        window.showNormal();
        // A failure here returns from this helper only; the calling test is marked as failed but
        // runs on.
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QCoreApplication::processEvents();
    }
};

} // namespace

class TestPictureBox : public QObject {
    Q_OBJECT
private slots:
    void backColourUntilAGradient()
    {
        QtTableSurface surface;
        PictureBox* table = surface.table();
        QCOMPARE(table->objectName(), QStringLiteral("PicBack"));
        QVERIFY(!table->HasGradient());
        QVERIFY(table->BackgroundImage().isNull());
        const QImage before = table->grab().toImage();
        QCOMPARE(before.pixel(0, 0), QtTableSurface::TableColor);
        // The last pixel of the table's 1032 by 747 area.
        QCOMPARE(before.pixel(1031, 746), QtTableSurface::TableColor);

        mFunc::PaintGradient(*table, Crimson, 1);
        const QImage after = table->grab().toImage();
        QCOMPARE(after.pixel(0, 0), gradientAt(0, 747, Crimson));
        // The ramp ends in black on the last row.
        QCOMPARE(after.pixel(1031, 746), qRgb(0, 0, 0));
        const QImage background = table->BackgroundImage();
        QCOMPARE(background.size(), QSize(1032, 747));
        QCOMPARE(background.pixel(500, 400), after.pixel(500, 400));
    }

    // PicBack in front of PicMain's other children, PicMain in front of
    // the toolbar: the layout without a toolbar relies on it.
    void paintBackgroundRaisesBoth()
    {
        Table t;
        const QPoint onBoth(40, 30);  // toolbar, PicMain, the other child and the table
        // Makes sure the toolbar covers the point at first, so the next checks can only pass if
        // PaintBackground raised the surfaces.
        QCOMPARE(t.window.childAt(onBoth), t.toolbar);
        mGen::PaintBackground(Darkgreen);
        QCOMPARE(t.window.childAt(onBoth), t.surface.table());
        // Asks PicMain directly, in its own coordinates: (40, 30) in the window is (40, 10) here.
        QCOMPARE(t.picMain->childAt(t.picMain->mapFrom(&t.window, onBoth)), t.surface.table());
        QCOMPARE(t.surface.table()->GradientColor(), Darkgreen);
        QCOMPARE(t.picMain->GradientColor(), Darkgreen);
    }

    void backgroundSurvives()
    {
        Table t;
        mGen::PaintBackground(Darkgreen);
        t.surface.RepaintTable();
        const QImage first = t.screen();
        // PicMain: the gradient over its own inner height, inside its border.
        QCOMPARE(first.pixel(10, 21), gradientAt(0, Table::InnerHeight, Darkgreen));
        QCOMPARE(first.pixel(10, 20 + Table::InnerHeight), qRgb(0, 0, 0));
        // Window row 400 is inner row 400 - 21 = 379, and column 1098 is the last one inside the
        // right border.
        QCOMPARE(first.pixel(1098, 400), gradientAt(379, Table::InnerHeight, Darkgreen));
        QVERIFY(first.pixel(0, 400) != gradientAt(379, Table::InnerHeight, Darkgreen));  // the border

        t.placeCard(1, {100, 100});
        // The sample (35, 48) lies inside the 71 by 96 card. With the card at (100, 100) that is
        // table point (135, 148), or (170, 169) in the window.
        const QRgb face = t.surface.picture(1, false, 1.0).toImage().pixel(35, 48);
        const QPoint middle = Table::TableAt + QPoint(135, 148);
        t.surface.RepaintTable();
        QCOMPARE(t.screen().pixel(middle), face);

        // An empty marker lets the table show through.
        const ControlId marker{ControlArray::Home, 0};
        t.surface.Move(marker, 700 * 15.0, 100 * 15.0);
        t.surface.SetVisible(marker, true);

        t.surface.Move(card(1), 500 * 15.0, 300 * 15.0);
        t.surface.RepaintTable();
        // Where the card and the marker lay: the table's rows, never grey.
        const std::vector<QPoint> uncovered{{100, 100}, {135, 148}, {170, 195}, {735, 148}};
        // A failed check leaves only the lambda, so `when` tells which stage it belongs to.
        auto check = [&](const char* when, int32_t color) {
            const QImage now = t.screen();
            for (QPoint p : uncovered) {
                const QRgb pixel = now.pixel(Table::TableAt + p);
                QVERIFY2(pixel != Grey, when);
                QVERIFY2(pixel == gradientAt(p.y(), 747, color),
                         qPrintable(QStringLiteral("%1 at %2, %3").arg(when).arg(p.x()).arg(p.y())));
            }
            QVERIFY2(now.pixel(Table::TableAt + QPoint(535, 348)) == face, when);
        };
        check("uncovered", Darkgreen);

        t.window.hide();
        t.showAgain();
        check("shown again", Darkgreen);

        t.window.showMinimized();
        QCoreApplication::processEvents();
        t.showAgain();
        check("restored", Darkgreen);

        mGen::PaintBackground(Crimson);
        t.surface.RepaintTable();
        check("new colour", Crimson);
        QCOMPARE(t.screen().pixel(10, 21), gradientAt(0, Table::InnerHeight, Crimson));
    }

    // The table is opaque: a card move paints the card's two areas on the
    // table only, and nothing of PicMain behind it.
    void cardMoveRepaintsOnlyItsAreas()
    {
        Table t;
        mGen::PaintBackground(Darkgreen);
        t.placeCard(1, {100, 100});
        t.surface.RepaintTable();
        // The logs start after the first paint has been flushed, so they hold only what the move
        // causes.
        PaintLog table(t.surface.table());
        PaintLog picMain(t.picMain);
        t.surface.Move(card(1), 300 * 15.0, 120 * 15.0);
        t.surface.RepaintTable();
        // Without this, a move that painted nothing would pass the region check below.
        QVERIFY(table.count > 0);
        const QRegion areas = QRegion(100, 100, 71, 96) + QRegion(300, 120, 71, 96);
        QCOMPARE(table.painted.subtracted(areas), QRegion());
        QCOMPARE(picMain.count, 0);
    }

    // The strip is made again for a new height, ratio, colour or mode only.
    void imageMadeOnlyOnChange()
    {
        QWidget window;
        window.resize(800, 700);
        PictureBox box(&window);
        box.resize(200, 300);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // Renders off screen at a chosen device pixel ratio. The image is sized in device pixels,
        // so a box 600 high gives 1200 rows at ratio 2.
        auto paint = [&](qreal ratio) {
            QImage image(box.size() * ratio, QImage::Format_RGB32);
            image.setDevicePixelRatio(ratio);
            box.render(&image);
            return image;
        };
        mFunc::PaintGradient(box, Darkgreen, 1);
        paint(1);
        QCOMPARE(box.ImageBuilds(), 1);
        box.repaint();
        paint(1);
        mFunc::PaintGradient(box, Darkgreen, 1);
        paint(1);
        // Only the width changes, which must reuse the strip and still fill the new last column.
        box.resize(400, 300);
        QImage wide = paint(1);
        QCOMPARE(box.ImageBuilds(), 1);
        QCOMPARE(wide.pixel(399, 0), gradientAt(0, 300, Darkgreen));

        struct Change {
            const char* what;
            std::function<void()> apply;
            qreal ratio;
            int height;
            int32_t color;
        };
        // The entries build on each other and must stay in this order: the ratio entry expects 600
        // * 2 = 1200 rows in the colour set just before it.
        const std::vector<Change> changes{
            {"height", [&] { box.resize(400, 600); }, 1, 600, Darkgreen},
            {"colour", [&] { mFunc::PaintGradient(box, Crimson, 1); }, 1, 600, Crimson},
            {"ratio", [] {}, 2, 1200, Crimson},
        };
        int builds = 1;
        for (const Change& c : changes) {
            c.apply();
            const QImage image = paint(c.ratio);
            QVERIFY2(box.ImageBuilds() == ++builds, c.what);
            paint(c.ratio);
            QVERIFY2(box.ImageBuilds() == builds, c.what);
            QVERIFY2(image.pixel(0, 0) == gradientAt(0, c.height, c.color), c.what);
            QVERIFY2(image.pixel(image.width() - 1, c.height / 2) == gradientAt(c.height / 2, c.height, c.color), c.what);
            QVERIFY2(image.pixel(5, c.height - 1) == qRgb(0, 0, 0), c.what);
        }
        // Mode 2 ends on the full colour where mode 1 ends in black. The ratio drops back from 2
        // to 1 in the same step, and both changes together may cost one build.
        mFunc::PaintGradient(box, Crimson, 2);
        QCOMPARE(paint(1).pixel(3, 599), gradientAt(0, 600, Crimson));
        QCOMPARE(box.ImageBuilds(), builds + 1);
    }
};

TAVRENNE_TEST(TestPictureBox)
#include "tst_picture_box.moc"
