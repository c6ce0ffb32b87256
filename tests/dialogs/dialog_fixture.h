#pragma once
// A clean play state on a headless table with a settings store of its own,
// slot 1 "Player 1" current, and window hooks that keep every title and
// count the game-won dialogs, for the tests of the game-starting dialogs.

#include "play/game_flow.h"
#include "play/window_hooks.h"
#include "play_fixture.h"
#include "play/scoring.h"
#include "settings_sandbox.h"

#include <QApplication>
#include <QPointer>
#include <QProcess>
#include <QStringList>
#include <QTest>
#include <functional>

class TitleHooks : public WindowHooks {
public:
    void SetTitle(const QString& title) override { titles << title; }
    void ShowGameWon() override
    {
        ++wins;
        if (onWin)
            onWin();
    }
    QStringList titles;
    int wins = 0;
    std::function<void()> onWin;
};

struct DialogFixture {
    DialogFixture()
    {
        InstallWindowHooks(&hooks);
        mScore::EnsureDefaultPlayer();
    }
    ~DialogFixture()
    {
        play.surface.onProcessEvents = {};
        InstallWindowHooks(nullptr);
        // Whatever a failed test left open.
        QList<QPointer<QWidget>> open;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->inherits("QDialog"))
                open << w;
        for (const QPointer<QWidget>& w : open)
            delete w.data();
    }
    DialogFixture(const DialogFixture&) = delete;
    DialogFixture& operator=(const DialogFixture&) = delete;

    PlayFixture play;
    SettingsSandbox sandbox;
    TitleHooks hooks;
};

// Runs `act` on the next modal dialog as soon as it is open; `act` must
// close it. The timer lives with the object, so a dialog that never opens
// leaves nothing behind for a later test.
class OnModal : public QObject {
public:
    explicit OnModal(std::function<void(QWidget*)> act)
        : m_act(std::move(act))
    {
        m_timer = startTimer(0);
    }
    bool ran() const { return m_ran; }

protected:
    void timerEvent(QTimerEvent*) override
    {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal || m_ran)
            return;
        m_ran = true;
        killTimer(m_timer);
        m_act(modal);
    }

private:
    std::function<void(QWidget*)> m_act;
    int m_timer = 0;
    bool m_ran = false;
};

// A test row meant for another device pixel ratio than this process's runs
// again in a child process of this test program at that ratio
// (QT_SCALE_FACTOR). `here` says whether this process is at the ratio and
// runs the row itself; otherwise `passed` and `output` tell how the child did.
struct RatioRun {
    bool here = false;
    bool passed = false;
    QByteArray output;
};

inline RatioRun AtRatio(qreal ratio, const char* testClass)
{
    RatioRun run;
    if (qFuzzyCompare(qApp->devicePixelRatio(), ratio)) {
        run.here = true;
        return run;
    }
    if (qEnvironmentVariableIsSet("TAVRENNE_RATIO_CHILD")) {
        run.output = "the child process did not get the device pixel ratio it was started for";
        return run;
    }
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_SCALE_FACTOR"), QString::number(ratio));
    env.insert(QStringLiteral("TAVRENNE_RATIO_CHILD"), QStringLiteral("1"));
    QProcess child;
    child.setProcessEnvironment(env);
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.start(QCoreApplication::applicationFilePath(),
                {QString::fromLatin1(testClass),
                 QString::fromLatin1(QTest::currentTestFunction()) + u':' + QString::fromUtf8(QTest::currentDataTag())});
    const bool finished = child.waitForFinished(120000);
    run.output = child.readAll();
    run.passed = finished && child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0;
    return run;
}

// Runs the rest of the current test row only in a process at device pixel
// ratio `ratio`; elsewhere the row passes or fails as that child process did.
#define TAVRENNE_AT_RATIO(ratio, testClass)                                                    \
    do {                                                                                       \
        const RatioRun ratioRun = AtRatio((ratio), (testClass));                               \
        if (!ratioRun.here) {                                                                  \
            QVERIFY2(ratioRun.passed, ratioRun.output.constData());                            \
            return;                                                                            \
        }                                                                                      \
    } while (false)
