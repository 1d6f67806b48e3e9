#pragma once
// Marks a function as one of the library's exports.
#define QVP_EXPORT __attribute__((visibility("default")))
