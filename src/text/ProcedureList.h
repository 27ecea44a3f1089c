// The message and caption modules list their procedures once, each as X(result, name,
// (parameters)). LW_DECLARE_PROCEDURES declares every procedure of such a list; a test calls
// every procedure of the same list, so a new procedure cannot be left out of the store check.
#pragma once

#define LW_DECLARE_PROCEDURE(result, name, parameters) result name parameters;
#define LW_DECLARE_PROCEDURES(list) list(LW_DECLARE_PROCEDURE)
