/*
 * Exercises QtTableSurface through real widgets: its control arrays, twip positions, stacking,
 * pictures, painting and mouse reports. Tests of plain state use a surface that is not shown,
 * while those that need the screen or the mouse use ShownTable, which installs its surface and
 * sends the card mouse calls to a Recorder. Mouse input enters at the window handle, so the
 * widgets' stacking and the grab of a pressed card decide who receives it. The calls come back in
 * twips measured from that card's corner. Screen tests must call RepaintTable before they read new
 * pixels.
 */
#include "table/qt_surface.h"

#include "play/card_controls.h"
#include "test_registry.h"

#include <QApplication>
#include <QPointer>
#include <QRegularExpression>
#include <QScreen>
#include <QTest>
#include <QWindow>

#include <functional>
#include <vector>

namespace {

constexpr ControlId card(int16_t index) { return {ControlArray::Cards, index}; }

// One reported call, with x and y in twips from the card's own top left corner: 10 pixels inside
// the card is 150.
struct MouseCall {
    char kind;  // 'D' down, 'M' move, 'U' up
    int16_t index;
    float x;
    float y;
    // Comparing the floats exactly works because whole pixels times 15 have no rounding error at
    // these sizes.
    bool operator==(const MouseCall&) const = default;
};

// Found by QCOMPARE through the element type.
char* toString(const std::vector<MouseCall>& calls)
{
    QStringList parts;
    for (const auto& c : calls)
        parts << QStringLiteral("%1 %2 (%3, %4)").arg(c.kind).arg(c.index).arg(c.x).arg(c.y);
    // QCOMPARE releases this text itself with delete[], so it has to be the copy made by
    // QTest::toString and not a pointer into a local string.
    return QTest::toString(parts.join(QStringLiteral("; ")));
}

// Keeps the calls in the order they arrive. A call is stored before the hook runs, so the hook
// already finds it in the list.
class Recorder : public CardMouseListener {
public:
    void CardMouseDown(int16_t i, float x, float y) override { record('D', i, x, y); }
    void CardMouseMove(int16_t i, float x, float y) override { record('M', i, x, y); }
    void CardMouseUp(int16_t i, float x, float y) override { record('U', i, x, y); }

    int count(char kind) const
    {
        int n = 0;
        for (const auto& c : calls)
            n += c.kind == kind ? 1 : 0;
        return n;
    }
    std::vector<MouseCall> calls;
    // Optional hook that runs inside the surface's mouse handler, which lets a test act in the
    // middle of an event. Its argument refers to the last entry of calls, so a hook must not clear
    // or extend that list while it still uses it.
    std::function<void(const MouseCall&)> then;

private:
    void record(char kind, int16_t i, float x, float y)
    {
        calls.push_back({kind, i, x, y});
        if (then)
            then(calls.back());
    }
};

// A shown window holding the table, 20 x 10 pixels in from its corner, with
// the surface installed and the mouse recorded.
struct ShownTable {
    // Declared before the surface, so that the table's parent is made first and destroyed after
    // it.
    QWidget window;
    QtTableSurface surface{&window};
    Recorder mouse;
    static constexpr QPoint TableAt{20, 10};

    ShownTable()
    {
        surface.table()->move(TableAt);
        window.resize(1100, 800);
        surface.SetCardMouseListener(&mouse);
        // Makes this the surface the card controls work on; cardControlsOnTheSurface depends on
        // it.
        InstallSurface(&surface);
        window.show();
        if (!QTest::qWaitForWindowExposed(&window))
            qWarning("the table window was not exposed");
    }
    // Takes the surface out of use before the members are destroyed, so no later test reaches a
    // dead one.
    ~ShownTable() { InstallSurface(nullptr); }
    ShownTable(const ShownTable&) = delete;
    ShownTable& operator=(const ShownTable&) = delete;

    QWindow* handle() { return window.windowHandle(); }
    // Puts the pointer at `p` (window coordinates) and forgets the moves so far.
    void pointTo(QPoint p)
    {
        QTest::mouseMove(handle(), p);
        // The move itself may be reported if a card lies at the point; clearing lets a test
        // compare the whole list from its first press.
        mouse.calls.clear();
    }
    // Window coordinates of a point on the table, in pixels.
    static QPoint onTable(QPoint p) { return TableAt + p; }

    // A new card showing bitmap `number` at a pixel position, shown.
    void placeCard(int16_t index, QPoint px, int number = 1)
    {
        // The new element starts hidden at the table's corner, so it is moved and given its
        // picture before it is shown. Among placed cards, the one created later lies in front.
        surface.CreateElement(ControlArray::Cards, index);
        surface.Move(card(index), px.x() * 15.0, px.y() * 15.0);
        surface.ShowPicture(card(index), number, false);
        surface.SetVisible(card(index), true);
    }
    // What is on the screen now, without running the event loop.
    QImage screen() { return window.screen()->grabWindow(window.winId()).toImage(); }
};

} // namespace

class TestQtSurface : public QObject {
    Q_OBJECT
private slots:
    void elementsAndArrays()
    {
        QtTableSurface surface;  // never shown
        QCOMPARE(surface.table()->size(), QSize(1032, 747));
        for (int a = 0; a < ControlArrayCount; ++a) {
            const ControlId zero{ControlArray(a), 0};
            // A new surface already holds element 0 of each array, hidden and of card size.
            QCOMPARE(surface.CountElements(ControlArray(a)), int16_t(1));
            QVERIFY(!surface.IsVisible(zero));
            QCOMPARE(surface.widget(zero)->parentWidget(), surface.table());
            QCOMPARE(surface.widget(zero)->size(), QSize(71, 96));
        }
        // The visibility set, although the table is not on the screen.
        surface.SetVisible(card(0), true);
        QVERIFY(surface.IsVisible(card(0)));

        surface.CreateElement(ControlArray::Cards, 1);
        // Index 2 is left out on purpose: the count is the number of existing elements, here 0, 1
        // and 3, and not the highest index plus one.
        surface.CreateElement(ControlArray::Cards, 3);
        surface.CreateElement(ControlArray::Home, 1);
        QCOMPARE(surface.CountElements(ControlArray::Cards), int16_t(3));
        QCOMPARE(surface.CountElements(ControlArray::Home), int16_t(2));
        QCOMPARE(surface.CountElements(ControlArray::Res), int16_t(1));
        QVERIFY(!surface.IsVisible(card(3)));
        QCOMPARE(surface.Left(card(3)), 0.0);

        QPointer<QWidget> gone = surface.widget(card(1));
        surface.DestroyElement(ControlArray::Cards, 1);
        // Outside a mouse handler the widget is deleted at once; destroyedInItsOwnHandler covers
        // the delayed case.
        QVERIFY(gone.isNull());
        QCOMPARE(surface.CountElements(ControlArray::Cards), int16_t(2));
        // An index that does not exist throws instead of being ignored or created on demand.
        QVERIFY_THROWS_EXCEPTION(std::out_of_range, surface.widget(card(1)));
        QVERIFY_THROWS_EXCEPTION(std::out_of_range, surface.Move(card(1), 0, 0));

        // Element 0 is permanent, an existing index cannot be created twice, and Stop takes no
        // element 1. As out_of_range derives from logic_error, these checks would accept it as
        // well.
        QVERIFY_THROWS_EXCEPTION(std::logic_error, surface.DestroyElement(ControlArray::Cards, 0));
        QVERIFY_THROWS_EXCEPTION(std::logic_error, surface.CreateElement(ControlArray::Cards, 3));
        QVERIFY_THROWS_EXCEPTION(std::logic_error, surface.CreateElement(ControlArray::Cards, 0));
        QVERIFY_THROWS_EXCEPTION(std::logic_error, surface.CreateElement(ControlArray::Stop, 1));
        QVERIFY_THROWS_EXCEPTION(std::out_of_range, surface.DestroyElement(ControlArray::Home, 5));
        // The refused calls have left the array as it was, with elements 0 and 3.
        QCOMPARE(surface.CountElements(ControlArray::Cards), int16_t(2));
    }

    void moveInTwips_data()
    {
        QTest::addColumn<double>("left");
        QTest::addColumn<double>("top");
        QTest::addColumn<QPoint>("pixel");
        QTest::newRow("whole pixels") << 1065.0 << 1440.0 << QPoint(71, 96);
        // Halves go to the even pixel: 337.5 / 15 = 22.5 gives 22, but 352.5 / 15 = 23.5 gives 24.
        // Other fractions go to the nearest pixel, as 22.6 / 15 = 1.51 gives 2.
        QTest::newRow("22.5 px down to 22") << 337.5 << 0.0 << QPoint(22, 0);
        QTest::newRow("23.5 px up to 24") << 352.5 << 352.5 << QPoint(24, 24);
        QTest::newRow("fractions") << 7.4 << 22.6 << QPoint(0, 2);
        QTest::newRow("above and left of the table") << -1590.0 << -1590.0 << QPoint(-106, -106);
    }
    void moveInTwips()
    {
        QFETCH(double, left);
        QFETCH(double, top);
        QFETCH(QPoint, pixel);
        QtTableSurface surface;
        surface.CreateElement(ControlArray::Cards, 4);
        surface.Move(card(4), left, top);
        // The position reads back exactly as set, not as pixels times 15: 337.5 stays 337.5
        // although the widget stands at pixel 22, which is 330 twips.
        QCOMPARE(surface.Left(card(4)), left);
        QCOMPARE(surface.Top(card(4)), top);
        QCOMPARE(surface.widget(card(4))->pos(), pixel);
        QCOMPARE(surface.widget(card(4))->size(), QSize(71, 96));
    }

    void bringToFrontDecidesHits()
    {
        ShownTable t;
        t.placeCard(1, {100, 100});
        t.placeCard(2, {120, 110});
        QWidget* one = t.surface.widget(card(1));
        QWidget* two = t.surface.widget(card(2));
        // Card 1 covers (100, 100) to (170, 195) and card 2 covers (120, 110) to (190, 205), so
        // this point lies in both.
        const QPoint both(130, 120);
        const QPoint global = t.surface.table()->mapToGlobal(both);
        QCOMPARE(t.surface.table()->childAt(both), two);  // the newer card lies in front
        QCOMPARE(QApplication::widgetAt(global), two);
        t.surface.BringToFront(card(1));
        QCOMPARE(t.surface.table()->childAt(both), one);
        QCOMPARE(QApplication::widgetAt(global), one);
        t.surface.SetVisible(card(1), false);
        QCOMPARE(t.surface.table()->childAt(both), two);
        t.surface.SetVisible(card(2), false);
        // With both cards hidden the table itself takes the hit. childAt looks for children only
        // and would return null here, so the application is asked.
        QCOMPARE(QApplication::widgetAt(global), t.surface.table());
    }

    void missingPictureThrows_data()
    {
        QTest::addColumn<int>("number");
        // 0, 100, 117 and 219 stand directly beside numbers that do have a picture, 1, 101, 116
        // and 218, so a range that is off by one shows up.
        for (int n : {-1, 0, 53, 100, 117, 200, 219})
            QTest::addRow("%d", n) << n;
    }
    void missingPictureThrows()
    {
        QFETCH(int, number);
        QtTableSurface surface;
        // Caught by hand because the number carried by the exception is checked as well as its
        // type.
        try {
            surface.ShowPicture(card(0), number, false);
            QFAIL("no MissingBitmap");
        } catch (const MissingBitmap& e) {
            QCOMPARE(e.number, number);
        }
        QVERIFY_THROWS_EXCEPTION(MissingBitmap, surface.ShowPicture({ControlArray::Stop, 0}, number, true));
    }

    void pictureMaskAndInversion()
    {
        QtTableSurface surface;
        const QPoint middle(35, 48);
        for (int number : {1, 38, 101, 218}) {
            const QImage plain = surface.picture(number, false, 1.0).toImage();
            const QImage inverted = surface.picture(number, true, 1.0).toImage();
            QCOMPARE(plain.size(), QSize(71, 96));
            for (const QImage& image : {plain, inverted}) {
                // Three pixels at the top left and one at each other corner are cut out, in the
                // inverted picture too.
                for (QPoint corner : {QPoint(0, 0), QPoint(1, 0), QPoint(0, 1), QPoint(70, 95), QPoint(70, 0), QPoint(0, 95)})
                    QCOMPARE(qAlpha(image.pixel(corner)), 0);
                QCOMPARE(qAlpha(image.pixel(middle)), 255);
            }
            // Inversion flips red, green and blue but not the alpha, which stays 255 in both
            // pictures. The mask leaves the alpha out, since ~ would turn it into 0.
            QCOMPARE(inverted.pixel(middle) & 0xffffff, ~plain.pixel(middle) & 0xffffff);
        }
        // Drawn for a high-density screen: twice the pixels, the same logical size.
        const QPixmap sharp = surface.picture(1, false, 2.0);
        QCOMPARE(sharp.devicePixelRatio(), 2.0);
        QCOMPARE(sharp.size(), QSize(142, 192));
        QCOMPARE(qAlpha(sharp.toImage().pixel(0, 0)), 0);
    }

    void cardOnTheTable()
    {
        ShownTable t;
        t.placeCard(1, {100, 100}, 38);
        t.placeCard(2, {300, 100}, 38);
        t.surface.ShowPicture(card(2), 38, true);
        const QImage table = t.surface.table()->grab().toImage();
        const QRgb face = t.surface.picture(38, false, 1.0).toImage().pixel(35, 48);
        // The cut corner is transparent, so the table's colour comes through at the card's own
        // position.
        QCOMPARE(table.pixel(100, 100), QtTableSurface::TableColor);  // the corner shows the table
        QCOMPARE(table.pixel(135, 148), face);
        QCOMPARE(table.pixel(335, 148) & 0xffffff, ~face & 0xffffff);
        QCOMPARE(table.pixel(500, 500), QtTableSurface::TableColor);
    }

    // Cards stacked at one place: the top one shows, the one under it shows
    // again once the top one moves away, and a back without mask corners
    // shows its corners under a card that has them.
    void stackedCards()
    {
        ShownTable t;
        const QImage lower = t.surface.picture(1, false, 1.0).toImage();
        const QImage upper = t.surface.picture(14, false, 1.0).toImage();
        QPoint differs(-1, -1);
        // Looks for a pixel that is opaque in both pictures and differs between them, as only such
        // a point tells which card is on top. The break leaves just the inner loop; the test on
        // differs.x() ends the outer one.
        for (int y = 0; y < 96 && differs.x() < 0; ++y)
            for (int x = 0; x < 71; ++x)
                if (lower.pixel(x, y) != upper.pixel(x, y) && qAlpha(lower.pixel(x, y)) == 255
                    && qAlpha(upper.pixel(x, y)) == 255) {
                    differs = {x, y};
                    break;
                }
        // Without a hit the point would still be (-1, -1), and the pixel checks below would read
        // outside the pictures.
        QVERIFY(differs.x() >= 0);
        t.placeCard(1, {100, 100}, 1);
        t.placeCard(2, {100, 100}, 14);
        // Picture 116 lies under a card with cut corners, so the pixel at (300, 100) must come
        // from the back below and not from the table.
        t.placeCard(3, {300, 100}, 116);
        t.placeCard(4, {300, 100}, 1);
        t.surface.RepaintTable();
        QImage now = t.screen();
        QCOMPARE(now.pixel(ShownTable::onTable(QPoint(100, 100) + differs)), upper.pixel(differs));
        const QRgb backCorner = t.surface.picture(116, false, 1.0).toImage().pixel(0, 0);
        QCOMPARE(now.pixel(ShownTable::onTable({300, 100})), backCorner);

        t.surface.Move(card(2), 600 * 15.0, 400 * 15.0);
        t.surface.RepaintTable();
        now = t.screen();
        QCOMPARE(now.pixel(ShownTable::onTable(QPoint(100, 100) + differs)), lower.pixel(differs));
        QCOMPARE(now.pixel(ShownTable::onTable(QPoint(600, 400) + differs)), upper.pixel(differs));
    }

    void repaintTableShowsMovesAtOnce()
    {
        ShownTable t;
        bool handlerRan = false;
        // Queued before the first repaint, so it would run as soon as RepaintTable let the event
        // loop handle its queue.
        QMetaObject::invokeMethod(&t.window, [&] { handlerRan = true; }, Qt::QueuedConnection);
        const QPoint from = ShownTable::onTable({135, 148});
        const QPoint to = ShownTable::onTable({535, 348});
        const QRgb face = t.surface.picture(1, false, 1.0).toImage().pixel(35, 48);

        t.placeCard(1, {100, 100});  // a card just shown
        // Showing a card changes nothing on the screen until the table is repainted.
        QCOMPARE(t.screen().pixel(from), QtTableSurface::TableColor);
        t.surface.RepaintTable();
        QCOMPARE(t.screen().pixel(from), face);

        t.surface.Move(card(1), 500 * 15.0, 300 * 15.0);
        QCOMPARE(t.screen().pixel(from), face);  // not painted yet
        t.surface.RepaintTable();
        const QImage now = t.screen();
        QCOMPARE(now.pixel(to), face);
        QCOMPARE(now.pixel(from), QtTableSurface::TableColor);

        // Neither position nor number changes here; inverting the same picture has to be enough to
        // have the card painted again.
        t.surface.ShowPicture(card(1), 1, true);
        t.surface.RepaintTable();
        QCOMPARE(t.screen().pixel(to) & 0xffffff, ~face & 0xffffff);

        QVERIFY(!handlerRan);  // no queued handler ran inside
        t.surface.ProcessEvents();
        QVERIFY(handlerRan);
    }

    void pressGrabsTheCard()
    {
        ShownTable t;
        t.placeCard(1, {100, 100});
        t.placeCard(2, {120, 110});
        QWindow* w = t.handle();
        // Pressed where card 2 covers card 1, 10 and 10 pixels inside card 2.
        t.pointTo(ShownTable::onTable({130, 120}));
        QTest::mousePress(w, Qt::LeftButton, {}, ShownTable::onTable({130, 120}));
        QTest::mouseMove(w, ShownTable::onTable({300, 400}));          // off the card
        // The move and the release outside the window each make QTest print this warning. Each
        // expected message covers one of them, and one that never came would fail the test.
        for (int i = 0; i < 2; ++i)
            QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("outside target window")));
        QTest::mouseMove(w, QPoint(-30, 900));                          // off the window
        QTest::mouseRelease(w, Qt::LeftButton, {}, QPoint(-30, 900));
        // The calls stay relative to card 2, wherever the pointer goes. For x at -30 in the
        // window: less 20 for the table and 120 for the card is -170 pixels, or -2550 twips. For
        // y: 900 - 10 - 110 = 780 pixels, or 11700 twips.
        const std::vector<MouseCall> expected{
            {'D', 2, 150, 150},
            {'M', 2, 180 * 15, 290 * 15},
            {'M', 2, (-30 - 20 - 120) * 15, (900 - 10 - 110) * 15},
            {'U', 2, (-30 - 20 - 120) * 15, (900 - 10 - 110) * 15},
        };
        QCOMPARE(t.mouse.calls, expected);

        // After the release the card under the pointer gets the moves again.
        t.mouse.calls.clear();
        // (105, 105) lies on card 1 but outside card 2, which starts at (120, 110). The 5 pixels
        // inside give 75 twips, so card 2 no longer holds the mouse.
        QTest::mouseMove(w, ShownTable::onTable({105, 105}));
        QCOMPARE(t.mouse.calls, (std::vector<MouseCall>{{'M', 1, 75, 75}}));
    }

    void otherButtons()
    {
        ShownTable t;
        t.placeCard(1, {100, 100});
        QWindow* w = t.handle();
        const QPoint on = ShownTable::onTable({110, 110});
        t.pointTo(on);
        QTest::mousePress(w, Qt::RightButton, {}, on);
        // A second button during the press neither presses nor releases.
        QTest::mousePress(w, Qt::LeftButton, {}, on);
        QTest::mouseRelease(w, Qt::RightButton, {}, on);
        QTest::mouseMove(w, ShownTable::onTable({400, 400}));
        QTest::mouseRelease(w, Qt::LeftButton, {}, ShownTable::onTable({400, 400}));
        // The right press opens the drag and the release of the last held button, the left one,
        // closes it. In between the card keeps the mouse: 400 - 100 = 300 pixels from its corner.
        const std::vector<MouseCall> expected{
            {'D', 1, 150, 150},
            {'M', 1, 300 * 15, 300 * 15},
            {'U', 1, 300 * 15, 300 * 15},
        };
        QCOMPARE(t.mouse.calls, expected);

        t.mouse.calls.clear();
        QTest::mouseDClick(w, Qt::MiddleButton, {}, on);  // two presses, two releases
        // The second press of a double click counts as a full down, so downs and ups stay paired.
        QCOMPARE(t.mouse.count('D'), 2);
        QCOMPARE(t.mouse.count('U'), 2);
    }

    void markerTakesItsClicks()
    {
        ShownTable t;
        t.placeCard(1, {100, 100});
        const ControlId marker{ControlArray::Home, 0};
        t.surface.Move(marker, 100 * 15.0, 100 * 15.0);
        t.surface.ShowPicture(marker, 215, false);
        t.surface.SetVisible(marker, true);
        // The marker now covers card 1 completely. The click must neither be reported as a card
        // call nor fall through to the card below.
        t.surface.BringToFront(marker);
        QTest::mouseMove(t.handle(), ShownTable::onTable({120, 120}));
        QTest::mouseClick(t.handle(), Qt::LeftButton, {}, ShownTable::onTable({120, 120}));
        QVERIFY(t.mouse.calls.empty());
    }

    void destroyedInItsOwnHandler()
    {
        ShownTable t;
        t.placeCard(1, {100, 100});
        QPointer<QWidget> widget = t.surface.widget(card(1));
        bool aliveInHandler = false;
        t.mouse.then = [&](const MouseCall& c) {
            if (c.kind != 'U')
                return;
            t.surface.DestroyElement(ControlArray::Cards, 1);
            // The handler still runs on behalf of this widget, so destroying the element may only
            // hide it for now; deleting it here would pull the object away from under its own
            // event.
            aliveInHandler = !widget.isNull() && widget->isHidden();
        };
        t.pointTo(ShownTable::onTable({110, 110}));
        QTest::mouseClick(t.handle(), Qt::LeftButton, {}, ShownTable::onTable({110, 110}));
        QVERIFY(aliveInHandler);
        // The element leaves the array at once, even though its widget is still waiting to be
        // deleted.
        QCOMPARE(t.surface.CountElements(ControlArray::Cards), int16_t(1));
        // Deferred deletions are asked for by type, so the test does not depend on when an event
        // loop would get to them.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(widget.isNull());
        QTest::mouseMove(t.handle(), ShownTable::onTable({112, 112}));
        QCOMPARE(t.mouse.calls.size(), size_t(2));  // the down and the up, nothing since
    }

    void cardControlsOnTheSurface()
    {
        ShownTable t;
        ResetTableControls();
        auto& cards = Controls().PicCards;
        // Loading a card control creates the matching element on the installed surface, hidden
        // like one made directly.
        cards.Load(1);
        QCOMPARE(t.surface.CountElements(ControlArray::Cards), int16_t(2));
        QVERIFY(!t.surface.IsVisible(card(1)));
        cards[1].SetValue(CardSuit::Diamonds, 11, 0);
        cards[1].SetFaceMode(0);
        t.surface.Move(card(1), 532.5, 1000);
        // The control reports whole twips, but the pixel comes from the exact position: 532.5 / 15
        // = 35.5 gives 36, while 532 / 15 = 35.47 would give 35. For the top, 1000 / 15 = 66.7
        // gives 67.
        QCOMPARE(mFunc::GetCardLeft(1), int16_t(532));
        QCOMPARE(t.surface.widget(card(1))->pos(), QPoint(36, 67));
        // The surface's exception passes through the control to the caller.
        QVERIFY_THROWS_EXCEPTION(MissingBitmap, Controls().PicHome[0].SetMode(18));
        cards.Unload(1);
        QCOMPARE(t.surface.CountElements(ControlArray::Cards), int16_t(1));
        // Done while the surface is still installed, as the destructor of t takes it out.
        ResetTableControls();
    }
};

TAVRENNE_TEST(TestQtSurface)
#include "tst_qt_surface.moc"
