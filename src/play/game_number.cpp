/*
 * Typed text is parsed once, in the C locale, into a stored double and kept for display; text that
 * is no number gives 0.
 */
#include "play/game_number.h"

#include "catalogue/numeric.h"

#include <QLocale>

GameNumberValue GameNumberValue::FromText(const QString& text)
{
    GameNumberValue g;
    g.m_text = text;
    g.m_isText = true;
    bool ok = false;
    const double v = QLocale::c().toDouble(text.trimmed(), &ok);
    g.m_number = ok ? v : 0;
    return g;
}

double GameNumberValue::Value() const { return m_number; }

QString GameNumberValue::Text() const
{
    if (m_isText)
        return m_text;
    return QString::number(num::RoundHalfEven(m_number), 'f', 0);
}
