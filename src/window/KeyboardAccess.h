#pragma once

class VelkForm;

// Gives the window's clickable controls to the keyboard: the Tab order of each page, what Enter
// and Space do on the labels that serve as buttons and boxes, and the online page keeping the
// keyboard while it covers the main page, as it keeps the pointer.
void setUpKeyboard(VelkForm& form);
