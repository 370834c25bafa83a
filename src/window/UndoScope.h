#pragma once

#include "core/undo/UndoRecorder.h"

#include <string>

class VelkForm;

// For the life of one handler's change of the game folder, the window's file system keeps what
// the change removes or replaces, so that Undo can put it back.
class UndoScope {
public:
    UndoScope(VelkForm& form, std::string operation);
    ~UndoScope();
    UndoScope(const UndoScope&) = delete;
    UndoScope& operator=(const UndoScope&) = delete;

private:
    VelkForm& form_;
    UndoRecorder recorder_;
};
