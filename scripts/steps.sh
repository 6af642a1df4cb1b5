# Sourced by the set-up scripts. Each step prints a line as it starts and ends it with how it
# went; everything its commands print goes to a log file in $RUMBELO_LOG_DIR, and when a step
# fails, the end of that log and its path are printed before the script stops.

: "${RUMBELO_LOG_DIR:=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)/build/logs}"
export RUMBELO_LOG_DIR
mkdir -p "$RUMBELO_LOG_DIR"

steps_started=0

steps_begin() {
    steps_started=$SECONDS
    printf '%s ... ' "$1"
}

steps_took() {
    local seconds=$((SECONDS - steps_started))
    if ((seconds >= 60)); then
        printf '%dm %02ds' $((seconds / 60)) $((seconds % 60))
    else
        printf '%ds' "$seconds"
    fi
}

# The log's end and its path, then stop with the step's exit code.
steps_fail() {
    local log="$1" code="$2"
    echo "failed after $(steps_took) (exit code $code); the end of $log:"
    tail -n "${RUMBELO_LOG_LINES:-60}" "$log" | sed 's/^/    /'
    echo "Full log: $log"
    exit "$code"
}

# step LABEL LOG COMMAND...: runs the command with its output in the log file LOG.log.
step() {
    local label="$1" log="$RUMBELO_LOG_DIR/$2.log" code=0
    shift 2
    steps_begin "$label"
    "$@" >"$log" 2>&1 </dev/null || code=$?
    ((code == 0)) || steps_fail "$log" "$code"
    echo "done ($(steps_took))"
}

# build_step LABEL LOG COMMAND...: as step, for a build through Makefiles, printing the build's
# percentage as it grows and, after it, every compiler warning (there should be none).
build_step() {
    local label="$1" log="$RUMBELO_LOG_DIR/$2.log" code
    shift 2
    steps_begin "$label"

    set +e
    "$@" 2>&1 </dev/null | tee "$log" | sed -u -n 's/^\[ *\([0-9]\{1,3\}\)%\].*/\1/p' | steps_percentages
    code=${PIPESTATUS[0]}
    set -e

    ((code == 0)) || steps_fail "$log" "$code"
    echo "done ($(steps_took))"

    if grep -q 'warning:' "$log"; then
        echo "Compiler warnings:"
        grep 'warning:' "$log" | sed 's/^/    /'
    fi
}

# Every tenth percent once, as the build passes it.
steps_percentages() {
    local shown=-1 percent
    while IFS= read -r percent; do
        percent=$((10#$percent / 10 * 10))
        if ((percent > shown)); then
            printf '%d%% ' "$percent"
            shown=$percent
        fi
    done
}

# test_step LABEL LOG COMMAND...: as step, for ctest, printing a line for each test program.
test_step() {
    local label="$1" log="$RUMBELO_LOG_DIR/$2.log" code
    shift 2
    echo "$label:"
    steps_started=$SECONDS

    set +e
    "$@" 2>&1 </dev/null | tee "$log" | grep --line-buffered -E '^ *[0-9]+/[0-9]+ Test +#|tests passed' |
        sed -u -E 's/^ *[0-9]+\/[0-9]+ Test +#[0-9]+: /    /; s/ \.{3,}/ /'
    code=${PIPESTATUS[0]}
    set -e

    if ((code != 0)); then
        # ctest prints a failing program's output after its line, up to the next start.
        echo "failed (exit code $code); what the failing tests printed:"
        awk '/^ *[0-9]+\/[0-9]+ Test +#/ { on = !/ Passed / } /^ *Start +[0-9]+:/ { on = 0 } on' "$log" |
            tail -n "${RUMBELO_LOG_LINES:-200}" | sed 's/^/    /'
        echo "Full log: $log"
        exit "$code"
    fi
}
