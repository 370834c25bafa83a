#pragma once

#include <QString>

// The system clipboard as plain text.
QString clipboardText();
void setClipboardText(const QString& text);
