// The headers nearly every test source includes, compiled once per tree where the compiler
// gains from it (cmake/Testing.cmake): GoogleTest's and the heaviest of the standard library.
#pragma once

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>
