/*
 * Reads and replaces the text on the application's clipboard, through the clipboard object of the
 * running QGuiApplication.
 */
#include "window/platform/Clipboard.h"

#include <QClipboard>
#include <QGuiApplication>

QString clipboardText()
{
    return QGuiApplication::clipboard()->text();
}

void setClipboardText(const QString& text)
{
    QGuiApplication::clipboard()->setText(text);
}
