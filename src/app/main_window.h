#pragma once
// frmMain: the menu bar (score, time and moves at its right end), the
// toolbar, the card table in its sunken frame, and the four timers. Card mouse
// events go straight on to mMouse; the play logic calls back through
// WindowHooks.
//
// Layout: the window's inner area is the central widget. The toolbar and
// PicMain are children of it, placed by mView::ArrangeTable; PicBack, the
// card table of the Qt surface, is a child of PicMain.

#include "play/table_surface.h"
#include "play/window_hooks.h"
#include "table/qt_surface.h"

#include <QMainWindow>
#include <QWidget>
#include <QHash>
#include <QPixmap>
#include <QString>

#include <array>
#include <cstdint>
#include <functional>
#include <map>

class PictureBox;
class QAction;
class QMenuBar;
class QMenu;
class QTimer;
class QToolBar;
class cTrans;

// One status item of the menu bar: a plain text of a fixed size that looks
// like a menu bar item. A new text repaints the item alone, at once: nothing
// else of the bar is laid out or painted again, since the item paints the
// bar's background under it itself. It widens only for a text that does not
// fit.
class StatusItem : public QWidget {
public:
    // Sized for `caption` followed by `widest`, in the bar's font.
    StatusItem(QMenuBar* bar, const QString& caption, const QString& widest, QWidget* parent);
    // Shows "caption" + a number, or the empty text.
    void Show(const QString& text);
    QString text() const { return m_text; }
    // Not called: kept for the tests. The item paints its text itself and
    // never reads it as markup.
    static constexpr Qt::TextFormat textFormat() { return Qt::PlainText; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    int widthFor(const QString& text) const;
    QPixmap background(bool caption) const;
    const QPixmap& glyph(QChar c);
    void dropPictures();
    QMenuBar* m_bar = nullptr;
    QString m_text;
    QPixmap m_empty;      // the item without text
    QPixmap m_captioned;  // the item with its caption and no value
    QHash<QChar, QPixmap> m_glyphs;
    QString m_caption;
    int m_captionWidth = 0;
    int m_valueCharWidth = 0;  // the widest digit, colon or minus
    int m_margin = 0;
};

class frmMain : public QMainWindow, public WindowHooks, public CardMouseListener {
    Q_OBJECT
public:
    explicit frmMain(QWidget* parent = nullptr);
    ~frmMain() override;

    // Start-up work, in order: the sounds and the Qt sound output, fresh
    // CurDeal, CurGame and TransLog, the cannot-save notice, the default
    // player, then the selection dialog, modeless and owned by this window.
    void Load();
    // Builds the window, runs Load() and shows it maximised. The splash calls
    // it on its 26th tick.
    static frmMain* ShowMain();
    // The window built by ShowMain or the last one constructed, or null.
    static frmMain* Instance();

    // The timers, the table and the toolbar; Client, the central widget,
    // holds PicMain and Toolbar1.
    QTimer* tmrMain = nullptr;
    QTimer* tmrForward = nullptr;
    QTimer* tmrBackward = nullptr;
    QTimer* tmrTime = nullptr;
    PictureBox* PicMain = nullptr;
    QtTableSurface* QtTable = nullptr;  // PicBack and the card and marker controls
    PictureBox* PicBack() const;
    QToolBar* Toolbar1 = nullptr;
    QWidget* Client = nullptr;  // the inner area

    // Menu items by command code ("F1", "G4", ...); separators have none.
    QAction* MenuItem(const QString& code) const;
    QAction* MenuItem(const char* code) const;
    // Not called: kept for the tests. A menu by its letter (F, G, R, T, H).
    QMenu* Menu(QChar letter) const;
    // Toolbar button by index 1 to 16 (separators included), or null.
    QAction* ToolbarButton(int index) const;
    // The menu item whose state a toolbar button copies (null for a separator).
    QAction* ButtonItem(int index) const;
    std::array<QAction*, 3> mtemp{};
    // The status display, right of the spacers.
    StatusItem* mScore = nullptr;
    StatusItem* mTime = nullptr;
    StatusItem* mMoves = nullptr;

    // The timer ticks (Qt connects the timers to them; tests call them).
    // The command timer rests after a second in which nothing happened (no
    // input, no replay, no deal): nothing else changes a command's state, so
    // an idle window does not wake ten times a second. Input wakes it.
    static constexpr int QuietTicksBeforeRest = 10;
    void tmrMain_Timer();
    // Starts the command timer again if it rests.
    void WakeCommandTimer();
    void tmrTime_Timer();
    void tmrForward_Timer();
    void tmrBackward_Timer();

    // Not called: kept for the tests. Where PicBack lies inside PicMain, in
    // twips, as last arranged.
    double PicBackLeft() const { return m_picBackLeft; }
    double PicBackTop() const { return m_picBackTop; }
    // The central widget's height in twips.
    double InnerHeightTwips() const;
    // Whether the window counts as minimised (tests can force it).
    bool IsMinimised() const;
    void SetMinimisedForTest(bool minimised) { m_forceMinimised = minimised; }
    void PlaceTable(double PicBackLeftTwips, double PicBackTopTwips);

    // What the game-won hook opens: the game-won dialog, owned by this
    // window (tests put their own in its place).
    std::function<void()> OpenGameWonDialog;

    // WindowHooks
    void SetTitle(const QString& title) override;
    void ShowGameWon() override;

    // CardMouseListener: the three card events, forwarded to the play logic.
    void CardMouseDown(int16_t Index, float X, float Y) override;
    void CardMouseMove(int16_t Index, float X, float Y) override;
    void CardMouseUp(int16_t Index, float X, float Y) override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void buildMenus();
    // One replay tick: switches the other timer off, then one step.
    void replayStep(QTimer* other, bool (cTrans::*step)(int16_t&));
    void buildToolbar();

    // Items by menu (File, Game, Replay, Tools, Help) and index 1 to 9.
    std::array<std::array<QAction*, 10>, 5> m_items{};
    std::map<QChar, QMenu*> m_menus;
    std::array<QAction*, 17> m_buttons{};
    std::array<QAction*, 17> m_buttonItems{};
    double m_picBackLeft = 0;
    double m_picBackTop = 0;
    bool m_forceMinimised = false;
    int m_quietTicks = 0;
};

namespace mView {
// Fits PicMain to the window below the toolbar strip (none when ShowToolbar
// is 0), repaints the gradient in the table colour and centres PicBack in
// PicMain. While minimised only PicBack is placed.
void ArrangeTable();
// PicBack's left edge in PicMain for PicMain's inner width, in twips.
double PicBackLeft(double PicMainInnerWidthTwips);
// PicMain's top and height for the inner height and the option ShowToolbar.
double PicMainTop(int16_t ShowToolbar);
double PicMainHeight(double InnerHeightTwips, int16_t ShowToolbar);

// A stored animation speed as the commands use it: held to 0 to 50, the
// range the customize dialog offers, so that a value edited in the store
// cannot make one move take minutes.
int16_t UsableSpeed(int16_t stored);

// Runs a command code; any other text does nothing.
void RunCommand(const QString& code);
void UpdateMenus();
void UpdateToolbar();
// Both, in this order: what every refresh tick does, and what follows every
// command and every card move by the mouse, so that a key pressed right
// after another finds its item in the state the first left.
void RefreshCommandState();
void StopReplay();

// The menu bar's status texts ("Score :12", "Time :0:01:05", "Moves :3"),
// empty without a game in progress.
struct StatusTexts {
    QString Score;
    QString Time;
    QString Moves;
};
StatusTexts CurrentStatus();
} // namespace mView
