#include "ui/ErrorGuard.h"

#include "ui/UserDialogs.h"

#include <QCoreApplication>
#include <exception>

QString WithFullStop(const QString& text) {
    if (!text.isEmpty() && text.back() > QChar(u'.')) {
        return text + u'.';
    }
    return text;
}

namespace {

// The core speaks English only. Its own messages have translations under "EditorError"; the
// platform's texts ("File not found", "Invalid numeric input") have none and stay as they are.
QString InterfaceText(const char* coreMessage) {
    return QCoreApplication::translate("EditorError", coreMessage);
}

} // namespace

ErrorGuard::ErrorGuard(QWidget* owner, UserDialogs& dialogs) : owner_(owner), dialogs_(dialogs) {}

bool ErrorGuard::run(const std::function<void()>& action) noexcept {
    try {
        action();
        return true;
    } catch (const std::exception& error) {
        dialogs_.showMessage(owner_, WithFullStop(InterfaceText(error.what())));
        return false;
    } catch (...) {
        dialogs_.showMessage(owner_, QStringLiteral("Unknown error."));
        return false;
    }
}
