#include "play/game_state.h"

#include "catalogue/numeric.h"

#include <utility>

namespace mGen {
int16_t GameInProgress = 0;
GameNumberValue GameNumber;
QDateTime GameStartTime;
}

namespace {

mFunc::Clock& gameClock()
{
    static mFunc::Clock c;
    return c;
}

} // namespace

namespace mFunc {

void SetClock(Clock c) { gameClock() = std::move(c); }

QDateTime Now() { return gameClock() ? gameClock()() : QDateTime::currentDateTimeUtc(); }

int32_t ElapsedSeconds()
{
    if (mGen::GameInProgress == 0)
        return 0;
    // A clock set back before the start counts no time rather than a gain.
    const qint64 seconds = mGen::GameStartTime.secsTo(Now());
    return seconds < 0 ? 0 : num::Saturate32(seconds);
}

QString FormatTime(int32_t Seconds)
{
    // A clock set back shows no time rather than a negative one.
    const int64_t s = Seconds < 0 ? 0 : Seconds;
    return QStringLiteral("%1:%2:%3")
        .arg(s / 3600)
        .arg((s / 60) % 60, 2, 10, QLatin1Char('0'))
        .arg(s % 60, 2, 10, QLatin1Char('0'));
}

} // namespace mFunc
