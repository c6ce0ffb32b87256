#include "app/splash.h"

#include "test_registry.h"

#include <QGuiApplication>
#include <QImage>
#include <QLabel>
#include <QPointer>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <QTimerEvent>

namespace {

const QRgb Band = qRgb(38, 110, 191);
const QRgb White = qRgb(255, 255, 255);

// One timeout of the splash's own timer, without waiting for it; nothing
// when it is stopped.
void FireTimer(QTimer* timer)
{
    if (!timer->isActive())
        return;
    QTimerEvent event(timer->timerId());
    QCoreApplication::sendEvent(timer, &event);
}

} // namespace

class TestSplash : public QObject {
    Q_OBJECT

private slots:
    // The main window comes on the 26th tick, not the 25th, once; the
    // splash is hidden before it comes and gone afterwards.
    void handsOverOnTheTwentySixthTick()
    {
        int shown = 0;
        QPointer<frmSplash> splash;
        bool hiddenFirst = false, timerStopped = false;
        splash = new frmSplash([&] {
            ++shown;
            hiddenFirst = splash && splash->isHidden();
            timerStopped = splash && !splash->Timer1()->isActive();
        });
        splash->show();
        QTimer* timer = splash->Timer1();
        QVERIFY(timer->isActive());
        QCOMPARE(timer->interval(), 100);
        QCOMPARE(splash->TickCount(), int16_t(0));

        for (int tick = 1; tick <= 25; ++tick)
            FireTimer(timer);
        QCOMPARE(splash->TickCount(), int16_t(25));
        QCOMPARE(shown, 0);
        QVERIFY(splash->isVisible());
        QVERIFY(timer->isActive());

        FireTimer(timer);
        QCOMPARE(shown, 1);
        QVERIFY(hiddenFirst);
        QVERIFY(timerStopped);
        QCOMPARE(splash->TickCount(), int16_t(26));
        // A late tick never shows a second main window.
        FireTimer(timer);
        splash->Tick();
        QCOMPARE(shown, 1);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(splash.isNull());
    }

    void window()
    {
        QPointer<frmSplash> splash = new frmSplash({});
        splash->show();
        QVERIFY(QTest::qWaitForWindowExposed(splash));
        // No title bar, no buttons, a fixed size: 5535 x 3555 twips inside a
        // one-pixel border.
        QVERIFY(splash->windowFlags().testFlag(Qt::FramelessWindowHint));
        QCOMPARE(splash->windowType(), Qt::SplashScreen);
        QCOMPARE(splash->contentsRect().size(), QSize(369, 237));
        QCOMPARE(splash->size(), QSize(371, 239));
        QCOMPARE(splash->minimumSize(), splash->maximumSize());
        const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
        QVERIFY(qAbs(splash->frameGeometry().center().x() - screen.center().x()) <= 1);
        QVERIFY(qAbs(splash->frameGeometry().center().y() - screen.center().y()) <= 1);

        QLabel* label = splash->lblVersion();
        QCOMPARE(label->text(), QStringLiteral("Version : 2.0"));
        QCOMPARE(label->textFormat(), Qt::PlainText);
        QVERIFY(label->font().bold());
        QCOMPARE(label->font().pointSizeF(), 9.75);
        QVERIFY(splash->contentsRect().contains(label->geometry()));
        QVERIFY(label->geometry().bottom() < 176);

        // What the window shows: its border, the face, the label's ink.
        const QImage shot = splash->grab().toImage();
        QVERIFY(shot.pixel(0, 0) != White);
        QCOMPARE(shot.pixel(1 + 4, 1 + 4), White);
        QCOMPARE(shot.pixel(1 + 4, 1 + 200), Band);
        int ink = 0;
        const QRect text = label->geometry();
        for (int y = text.top(); y <= text.bottom(); ++y)
            for (int x = text.left(); x <= text.right(); ++x)
                ink += qGray(shot.pixel(x, y)) < 128 ? 1 : 0;
        QVERIFY(ink > 20);
        delete splash;
    }

    void face_data()
    {
        QTest::addColumn<qreal>("ratio");
        QTest::newRow("1") << 1.0;
        QTest::newRow("1.5") << 1.5;
        QTest::newRow("2") << 2.0;
    }
    // The band at 2640 twips down, cut off by the window; the pictures drawn
    // in the white part above it.
    void face()
    {
        QFETCH(qreal, ratio);
        const QPixmap face = frmSplash::Face(ratio);
        QCOMPARE(face.devicePixelRatio(), ratio);
        QCOMPARE(face.size(), QSize(369, 237) * ratio);
        const QImage image = face.toImage().convertToFormat(QImage::Format_RGB32);
        auto at = [&](qreal x, qreal y) { return image.pixel(int(x * ratio), int(y * ratio)); };
        QCOMPARE(at(2, 175.5), White);
        QCOMPARE(at(2, 176), Band);
        QCOMPARE(at(2, 236.5), Band);
        QCOMPARE(at(2, 2), White);
        int drawn = 0;
        for (int y = 0; y < int(176 * ratio); ++y)
            for (int x = 0; x < image.width(); ++x)
                drawn += image.pixel(x, y) != White ? 1 : 0;
        const double share = double(drawn) / (image.width() * 176 * ratio);
        QVERIFY2(share > 0.08 && share < 0.6, qPrintable(QString::number(share)));
    }
};

TAVRENNE_TEST(TestSplash)
#include "tst_splash.moc"
