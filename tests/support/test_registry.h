#pragma once
// One test executable per source layer: each test file registers its Qt Test
// class here, and test_main.cpp runs them all (or the one named first on the
// command line, e.g. `tst_play TestPileStore -v2`).

#include <QObject>
#include <functional>
#include <vector>

namespace test_support {
struct Entry {
    const char* name;
    std::function<QObject*()> make;
};
std::vector<Entry>& registry();
struct Register {
    Register(const char* name, std::function<QObject*()> make) { registry().push_back({name, std::move(make)}); }
};
} // namespace test_support

#define TAVRENNE_TEST(Class) \
    static const test_support::Register tavrenneRegister##Class(#Class, [] { return new Class; });
