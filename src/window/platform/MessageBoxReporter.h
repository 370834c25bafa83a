#pragma once

#include "core/base/ProblemReporter.h"

class QWidget;

// Tells the player in a message window over the program's window.
class MessageBoxReporter : public ProblemReporter {
public:
    explicit MessageBoxReporter(QWidget* parent = nullptr) : parent_(parent) {}
    void setParent(QWidget* parent) { parent_ = parent; }
    void report(const std::string& summary, const Problems& details) override;
    bool ask(const std::string& question, const std::string& action) override;

private:
    QWidget* parent_;
};
