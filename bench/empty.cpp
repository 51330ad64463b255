// The baseline of a start: a C++ program that does nothing, linked to the C++ standard
// library as vuk is, so that its time is the loader's and the library's own start.
int main() { return 0; }
