#pragma once

// Uses Whole without including Whole.h: it compiles only after an includer brought it in.
struct Leaning {
  Whole whole;
};
