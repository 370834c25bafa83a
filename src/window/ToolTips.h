#pragma once

class QWidget;

// Gives every clickable control of the window a tool tip that says what a click on it does.
void setToolTips(QWidget& window);
