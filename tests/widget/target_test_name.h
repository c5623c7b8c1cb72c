#pragma once

#include <QString>

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <string>

// A render target's name as a GoogleTest name: letters, digits and underscores.
inline std::string targetTestName(const testing::TestParamInfo<QString> &info)
{
    std::string name = info.param.toStdString();
    std::replace_if(
        name.begin(), name.end(), [](unsigned char c) { return !std::isalnum(c); }, '_');
    return name;
}
