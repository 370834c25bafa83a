/*
 * Reads and writes the grid's cells with bounds checks: a row or column outside 3 by 20, including
 * a negative one, throws std::out_of_range through at().
 */
#include "core/aircraft/MisnGrid.h"

const std::string& MisnGrid::cell(int row, int column) const
{
    return cells_.at(std::size_t(row)).at(std::size_t(column));
}

void MisnGrid::setCell(int row, int column, std::string text)
{
    cells_.at(std::size_t(row)).at(std::size_t(column)) = std::move(text);
}
