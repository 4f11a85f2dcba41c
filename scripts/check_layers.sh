#!/usr/bin/env bash
# Fails when a file of a lower floor includes a higher one: platform/ sees only itself, core/ sees
# platform/, records/ sees core/ and platform/. Prints each offending include.
set -eu
cd "$(dirname "$0")/.."
status=0
check() {
    local floor=$1 allowed=$2
    [ -d "$floor" ] || return 0
    while IFS= read -r hit; do
        file=${hit%%:*}
        target=$(printf '%s\n' "$hit" | sed -n 's/.*#[[:space:]]*include[[:space:]]*"\([^"]*\)".*/\1/p')
        [ -n "$target" ] || continue
        top=${target%%/*}
        [ "$top" = "$target" ] && top=$floor # a bare name is a file of the same folder
        case " $allowed " in
        *" $top "*) ;;
        *)
            echo "layer violation: $file includes \"$target\" ($floor/ may include: $allowed)"
            status=1
            ;;
        esac
    done < <(grep -Hn '^[[:space:]]*#[[:space:]]*include[[:space:]]*"' "$floor"/*.h "$floor"/*.cpp 2>/dev/null || true)
}
check platform "platform"
check core "core platform"
check records "records core platform"
[ $status = 0 ] && echo "layers: platform/, core/ and records/ include nothing above their floor"
exit $status
