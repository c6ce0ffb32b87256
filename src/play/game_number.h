#pragma once
// GameNumberValue holds a game number the way it arrived, a double drawn at
// random or the text the player entered in frmChooseGame, so that it is shown
// back unchanged; Restart reuses it as it is. The shuffle reads Value().

#include <QString>

class GameNumberValue {
public:
    GameNumberValue() = default;
    GameNumberValue(double number) : m_number(number) {}
    static GameNumberValue FromText(const QString& text);

    // Not called: kept for the tests, which check how a number arrived.
    bool IsText() const { return m_isText; }
    // The numeric value; a text is read as a decimal number (0 when it is none).
    double Value() const;
    // The text shown in the window title and the won-game dialog: a typed text
    // unchanged; a double rounded (halves to even) and written as bare digits,
    // with no grouping and no exponent.
    QString Text() const;

private:
    double m_number = 0;
    QString m_text;
    bool m_isText = false;
};
