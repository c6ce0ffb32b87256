#pragma once
// frmChooseGame ("Select a Number"): the player types a game number and the
// last game type played is dealt with it. The box starts out holding a fresh
// random number, all selected, so that typing overwrites it.

#include <QDialog>
#include <QString>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

class frmChooseGame : public QDialog {
    Q_OBJECT
public:
    explicit frmChooseGame(QWidget* owner);

    QGroupBox* Frame1 = nullptr;
    QLabel* Label1 = nullptr;
    QLineEdit* Text1 = nullptr;
    QPushButton* cmdCancel = nullptr;
    QPushButton* cmdSelect = nullptr;

    // The Select button: deals LastGameID with the text as typed, or shows
    // RefusalText and resets the box to "0".
    void cmdSelect_Click();
    void cmdCancel_Click();

    // Accepts digits with an optional sign and at most one decimal point,
    // blanks or tabs around them allowed, when the value is above 0 and below
    // 10^15 - 1. Exponents, hexadecimal, separators, "nan" and "inf" are
    // refused, whatever the locale.
    static bool IsAcceptedNumber(const QString& text);

    static constexpr const char* RefusalText = "Please Enter a valid number between 0 and 999,999,999,999,999";

private:
    void RejectNumber();
};
