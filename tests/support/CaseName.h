#pragma once

#include <gtest/gtest.h>

#include <string>

// Names a case of a parameterised test by its `name` field, so that its test's name stays the
// same from build to build.
template <typename Case>
std::string caseName(const testing::TestParamInfo<Case>& row)
{
    return row.param.name;
}
