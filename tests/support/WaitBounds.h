// How long the tests wait for a state before they give up: bounds that a two-core machine under
// the sanitizers, loaded with other builds and tests, still meets. A test that passes never waits
// one out; only a failing one does, and then says which state it waited for.
#pragma once

namespace lwtest {
// A state an idle machine reaches in a moment: a refresh run, a window shown, a file written.
constexpr int kStateWaitMs = 60000;
// A program a test started (lwprint printing a sheet) to end.
constexpr int kProgramWaitMs = 300000;
} // namespace lwtest
