#pragma once

#include <array>
#include <string>

// The hidden table MISN: 3 rows of 20 cell texts, one per byte of the AI slot record.
class MisnGrid {
public:
    static constexpr int Rows = 3;
    static constexpr int Columns = 20;

    const std::string& cell(int row, int column) const;
    void setCell(int row, int column, std::string text);

private:
    std::array<std::array<std::string, Columns>, Rows> cells_;
};
