#pragma once
// A game number, kept in the form it was given: a number drawn at random (or
// restarted with), or the text the player typed. The shuffle uses its value.

#include <QString>

class GameNumberValue {
public:
    GameNumberValue() = default;
    GameNumberValue(double number) : m_number(number) {}
    static GameNumberValue FromText(const QString& text);

    bool IsText() const { return m_isText; }
    // The numeric value; a text is read as a decimal number (0 when it is none).
    double Value() const;
    // For the title and the game-won dialog: a number in plain decimal digits,
    // without separators or exponent; a typed text exactly as typed.
    QString Text() const;

private:
    double m_number = 0;
    QString m_text;
    bool m_isText = false;
};
