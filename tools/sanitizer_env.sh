# The sanitizers' run-time options, the one place for them: sourced by tools/sanitize.sh (the
# suite under the sanitizers) and fuzz/run_long.sh. A report exits with 86, which no status
# of the program uses; leaks are reported, but for the system libraries' in tools/lsan.supp.
tools_dir=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
export ASAN_OPTIONS=detect_leaks=1:exitcode=86:strict_string_checks=1:detect_stack_use_after_return=1:check_initialization_order=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1:exitcode=86
export LSAN_OPTIONS="suppressions=$tools_dir/lsan.supp:print_suppressions=0"
