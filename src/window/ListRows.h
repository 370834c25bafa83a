#pragma once

class QListWidget;
class QString;

// Lets every entry of a list of one-line names show whole, however long: its rows, all of one
// size so that thousands are laid out without measuring each, take the widest name's width, and
// the list scrolls sideways to it. Called once the list is filled.
void fitRowsToWidestEntry(QListWidget& list);

// Entry i of a plain list, or an empty text past either end.
QString listEntry(const QListWidget* list, int index);
