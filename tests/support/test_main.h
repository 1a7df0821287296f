#pragma once
// The shared body of both test entry points: the scripted dialogs, fresh
// campaign state and fresh scripted answers for every test.
int run_all_tests(int argc, char **argv);
