#include "dialogs/settings_notice.h"

#include "records/settings_store.h"

#include <QMessageBox>
#include <QPointer>
#include <QTimer>

namespace SettingsNotice {

QString Text(const QString& file)
{
    return QStringLiteral("Settings cannot be saved to the file\n%1\n\n"
                          "Changes made from now on last only until Tavrenne is closed.")
        .arg(file);
}

void Install(QWidget* owner)
{
    QPointer<QWidget> guarded(owner);
    InstallCannotSaveNotice([guarded](const QString& file) {
        // The store calls this in the middle of a write: the box opens from
        // the event loop, and the write goes on.
        QTimer::singleShot(0, [guarded, file] {
            auto* box = new QMessageBox(QMessageBox::NoIcon, QStringLiteral("Tavrenne"), Text(file), QMessageBox::Ok,
                                        guarded.data());
            box->setTextFormat(Qt::PlainText);
            box->setAttribute(Qt::WA_DeleteOnClose);
            box->open();
        });
    });
}

} // namespace SettingsNotice
