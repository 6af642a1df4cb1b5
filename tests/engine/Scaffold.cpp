/*
 * Minimal test that always passes, confirming the test target builds and runs.
 */
#include <gtest/gtest.h>
TEST (Scaffold, Builds) { SUCCEED(); }
