#pragma once

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <locale>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

/** Number formats with a decimal comma, installed in the process the ways German-language
    software may install them: as the global C++ locale, as the C locale's LC_NUMERIC, or both
    at once through a named locale. On glibc the named locale comes from the build folder
    (RUMBELO_TEST_LOCALES, made by localedef), so the machine needs no German locale installed. */
namespace commalocale
{

struct DecimalComma : std::numpunct<char>
{
    char do_decimal_point() const override { return ','; }
    char do_thousands_sep() const override { return '.'; }
    std::string do_grouping() const override { return "\3"; }
};

#if defined(_WIN32)
// The C runtime's own name for it; Windows knows it without any locale data installed.
constexpr const char* germanLocale = "German_Germany.1252";
#else
constexpr const char* germanLocale = "de_DE.UTF-8";
#endif

enum class Where
{
    cppGlobal,  // std::locale::global with a numpunct facet; the C locale stays "C"
    cNumeric,   // setlocale (LC_NUMERIC); the global C++ locale stays classic
    namedGlobal // std::locale::global (std::locale ("de_DE.UTF-8")), which sets both
};

struct Case
{
    const char* name;
    Where where;
};

inline const Case cases[]{
    {"global C++ locale with a decimal comma", Where::cppGlobal},
    {"C locale LC_NUMERIC de_DE", Where::cNumeric},
#if ! defined(_WIN32)
    // MinGW's standard library builds named C++ locales only for "C"; the two cases above
    // install the same comma there.
    {"named global locale de_DE", Where::namedGlobal},
#endif
};

/** Installs the comma for its lifetime and then puts back the locales it found. */
class Scoped
{
public:
    explicit Scoped (Where where) :
        previousGlobal (std::locale()), previousC (std::setlocale (LC_ALL, nullptr))
    {
#if defined(__GLIBC__)
        // glibc looks for named locales here on every setlocale; an existing setting wins.
        setenv ("LOCPATH", RUMBELO_TEST_LOCALES, 0);
#endif

        switch (where)
        {
            case Where::cppGlobal:
                std::locale::global (std::locale (std::locale::classic(), new DecimalComma));
                break;
            case Where::cNumeric:
                installed = std::setlocale (LC_NUMERIC, germanLocale) != nullptr;
                return;
            case Where::namedGlobal:
                try
                {
                    std::locale::global (std::locale (germanLocale));
                }
                catch (const std::runtime_error&)
                {
                    installed = false;
                }
                return;
        }
    }

    ~Scoped()
    {
        std::locale::global (previousGlobal);
        std::setlocale (LC_ALL, previousC.c_str());
    }

    /** Whether the comma is in place: the locale data may be missing. */
    bool isInstalled() const
    {
        return installed;
    }

    Scoped (const Scoped&) = delete;
    Scoped& operator= (const Scoped&) = delete;

private:
    std::locale previousGlobal;
    std::string previousC;
    bool installed = true;
};

/** Proof that a locale with a decimal comma is in force where numbers are formatted: the C++
    streams' default, or the C library's printf. */
inline bool commaInForce()
{
    char c[16];
    std::snprintf (c, sizeof (c), "%.1f", 0.5);
    std::ostringstream cpp;
    cpp << 0.5;
    return std::string (c) == "0,5" || cpp.str() == "0,5";
}

/** How many of `texts` differ from `expected`, and the first that does; empty when none. */
inline std::string differences (const std::vector<std::string>& texts, const std::vector<std::string>& expected)
{
    size_t count = texts.size() > expected.size() ? texts.size() - expected.size() : expected.size() - texts.size();
    std::string first;

    for (size_t i = 0; i < texts.size() && i < expected.size(); ++i)
        if (texts[i] != expected[i] && count++ == 0)
            first = ", first \"" + texts[i] + "\" instead of \"" + expected[i] + "\"";

    return count == 0 ? std::string() : std::to_string (count) + " of " + std::to_string (expected.size()) + " differ" + first;
}

} // namespace commalocale
