/*
 * Keeps at most one help window on record and points it at the requested rules page. A request
 * passes from ShowTopic through the view to the browser's source, which calls back into
 * loadResource, where the page HTML is generated. The global guarded pointer is the shared state:
 * it turns null once the window is destroyed, so a later request builds and places a new one.
 */
#include "table/help_window.h"

#include "table/help_pages.h"

#include <QApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QPointer>
#include <QScreen>
#include <QTextBrowser>
#include <QVBoxLayout>
#include <QWidget>

#include <algorithm>

namespace mHelp {
namespace {

// Shows only the help pages: no file, image or address from outside is ever
// loaded, and a link leads nowhere but to another page.
class HelpBrowser : public QTextBrowser {
public:
    explicit HelpBrowser(QWidget* parent) : QTextBrowser(parent)
    {
        // The browser now only reports clicks, so the handler below decides: an address that
        // TopicOfUrl maps to -1 is dropped.
        setOpenLinks(false);
        // A default style sheet affects only HTML inserted afterwards, so it is set before the
        // first page loads.
        document()->setDefaultStyleSheet(PageStyleSheet());
        document()->setDocumentMargin(14);
        connect(this, &QTextBrowser::anchorClicked, this, [this](const QUrl& url) {
            if (TopicOfUrl(url) >= 0)
                setSource(url, QTextDocument::HtmlResource);
        });
    }

    QVariant loadResource(int type, const QUrl& name) override
    {
        if (type == QTextDocument::HtmlResource)
            if (const int16_t topic = TopicOfUrl(name); topic >= 0)
                return PageHtml(topic);
        // Returns an empty result and does not defer to the base class, which would try to read
        // the name as a file.
        return {};
    }
};

class HelpView : public QWidget {
public:
    explicit HelpView(QWidget* owner) : QWidget(owner, Qt::Window)
    {
        setAttribute(Qt::WA_DeleteOnClose);
        setWindowTitle(QStringLiteral("Tavrenne Help"));
        browser = new HelpBrowser(this);
        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(browser);
        setFocusProxy(browser);
        watch(owner);
    }

    void ShowTopic(int16_t topic)
    {
        const QUrl url = TopicUrl(topic);
        // Asking for the page already shown leaves its scroll position alone.
        if (browser->source() != url)
            browser->setSource(url, QTextDocument::HtmlResource);
    }

    int16_t Topic() const { return TopicOfUrl(browser->source()); }

    // Hands the window to another owner, or none, keeping its place.
    void SetOwner(QWidget* owner)
    {
        if (parentWidget() == owner)
            return;
        const QRect place = geometry();
        const bool shown = isVisible();
        // Must precede setParent, because watch finds the old owner through parentWidget().
        // Reparenting also hides the window, hence the saved geometry and visibility.
        watch(owner);
        setParent(owner, windowFlags() | Qt::Window);
        setGeometry(place);
        if (shown)
            show();
    }

    // A reasonable size, centred on the owner or the screen.
    void Place()
    {
        QScreen* screen = parentWidget() ? parentWidget()->screen() : nullptr;
        if (!screen && QApplication::activeWindow())
            screen = QApplication::activeWindow()->screen();
        if (!screen)
            screen = QGuiApplication::primaryScreen();
        const QRect area = screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
        // An available area of 1024 by 768 gives 700 by 691: the width meets its cap, the height
        // is nine tenths.
        const QSize size(std::min(700, area.width() * 9 / 10), std::min(760, area.height() * 9 / 10));
        QRect place(QPoint(0, 0), size);
        const QWidget* owner = parentWidget();
        place.moveCenter(owner && owner->isVisible() ? owner->frameGeometry().center() : area.center());
        // Keep the whole window on the screen.
        place.moveLeft(std::clamp(place.left(), area.left(), std::max(area.left(), area.right() - size.width())));
        // The inner max keeps the upper bound from dropping below the lower one, which std::clamp
        // requires.
        place.moveTop(std::clamp(place.top(), area.top(), std::max(area.top(), area.bottom() - size.height())));
        resize(size);
        move(place.topLeft());
    }

protected:
    void keyPressEvent(QKeyEvent* event) override
    {
        if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
            close();
            return;
        }
        QWidget::keyPressEvent(event);
    }

    // The owner's window closes or hides: the help it owns goes with it.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // Spontaneous events come from the window system, as when the owner is minimized, and
        // leave the help open.
        if (watched == parentWidget() && (event->type() == QEvent::Close || event->type() == QEvent::Hide)
            && !event->spontaneous())
            close();
        return QWidget::eventFilter(watched, event);
    }

private:
    void watch(QWidget* owner)
    {
        // During construction the parent is already the new owner, so this removes nothing.
        if (parentWidget())
            parentWidget()->removeEventFilter(this);
        if (owner)
            owner->installEventFilter(this);
    }

    HelpBrowser* browser = nullptr;
};

QPointer<HelpView> g_window;

} // namespace

void ShowContents() { ShowTopic(ContentsTopic); }

void ShowTopic(int16_t GameID, QWidget* owner)
{
    // An unknown number falls back to the contents page.
    const int16_t topic = IsTopic(GameID) ? GameID : ContentsTopic;
    if (g_window) {
        g_window->SetOwner(owner);
    } else {
        g_window = new HelpView(owner);
        g_window->Place();
    }
    g_window->ShowTopic(topic);
    g_window->show();
    g_window->raise();
    g_window->activateWindow();
}

QWidget* HelpWindow() { return g_window.data(); }

int16_t CurrentTopic() { return g_window ? g_window->Topic() : int16_t(-1); }

} // namespace mHelp
