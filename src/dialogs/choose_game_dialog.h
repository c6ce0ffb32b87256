#pragma once
// The game number dialog: deals a chosen game number of the last game type
// played. It opens preset with a new random number, selected so that typing
// replaces it.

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

    // Starts the last type with the text as typed, or reports a refusal.
    void cmdSelect_Click();
    void cmdCancel_Click();

    // A plain decimal number, blanks around it allowed, with an optional
    // sign and at most one decimal point, whose value lies strictly between
    // 0 and 999,999,999,999,999. No exponent, hexadecimal, separators, "nan"
    // or "inf", and the same on every machine and locale.
    static bool IsAcceptedNumber(const QString& text);

    static constexpr const char* RefusalText = "Please Enter a valid number between 0 and 999,999,999,999,999";

private:
    void RejectNumber();
};
