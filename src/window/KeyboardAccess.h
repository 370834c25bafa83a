#pragma once

class QWidget;

// Gives the window's clickable controls to the keyboard: the Tab order of each page and what Enter
// and Space do on the labels that serve as buttons and boxes. The online page keeps the keyboard
// while it covers the main page, as it keeps the pointer.
void setUpKeyboard(QWidget& window);
