#pragma once
// The about box: the program's picture and name; OK closes it.

#include <QDialog>

class QFrame;
class QLabel;
class QPushButton;

class frmAbout : public QDialog {
    Q_OBJECT
public:
    explicit frmAbout(QWidget* owner);

    QWidget* Image1 = nullptr;
    QLabel* Label1 = nullptr;
    QFrame* Line1 = nullptr;
    QPushButton* cmdOK = nullptr;
};
