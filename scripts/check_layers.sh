#!/usr/bin/env bash
# Fails when a file includes a folder its floor may not see. The floors, bottom up: platform/, core/,
# records/, shell/, the subsystems (which see each other), app/; each sees its own folder and those
# below. tools/, tests/, bench/ and fuzz/ stand beside: they see every floor, tools/ and tests/ (the demo
# writers and the test support), and nothing of the game sees them. A folder of sources that is in no
# floor fails too, so that a new one is placed. Prints each offending include.
set -eu
cd "$(dirname "$0")/.."

SUBSYSTEMS="gfx map sim figure monument scenario cityview screens buildinginfo audio"
GAME="platform core records shell $SUBSYSTEMS app"
status=0
hits=$(mktemp)
trap 'rm -f "$hits"' EXIT

check() {
    local floor=$1 allowed
    allowed=$(printf '%s\n' $1 $2 | awk '!seen[$0]++' | tr '\n' ' ')
    [ -d "$floor" ] || return 0
    find "$floor" \( -name '*.h' -o -name '*.cpp' \) -print0 | sort -z |
        xargs -0 -r grep -Hn '^[[:space:]]*#[[:space:]]*include[[:space:]]*"' >"$hits" || true
    # A bare name is a file of the same folder.
    if ! awk -v floor="$floor" -v allowed=" $allowed " '
        {
            file = $0
            sub(/:.*/, "", file)
            target = $0
            sub(/^[^"]*"/, "", target)
            sub(/".*/, "", target)
            top = target
            sub(/\/.*/, "", top)
            if (top == target)
                top = floor
            if (index(allowed, " " top " ") == 0) {
                shown = allowed
                gsub(/^ +| +$/, "", shown)
                printf "layer violation: %s includes \"%s\" (%s/ may include: %s)\n", file, target, floor, shown
                bad = 1
            }
        }
        END { exit bad }' "$hits"; then
        status=1
    fi
}

check platform ""
check core "platform"
check records "core platform"
check shell "records core platform"
for s in $SUBSYSTEMS; do
    check "$s" "$SUBSYSTEMS shell records core platform"
done
check app "$GAME"
for b in tools tests bench fuzz; do
    check "$b" "$GAME tools tests"
done

# Every folder that holds sources belongs somewhere above.
for dir in */; do
    dir=${dir%/}
    case " $GAME tools tests bench fuzz " in
    *" $dir "*) continue ;;
    esac
    case $dir in
    build | build[-_.]* | scripts) continue ;;
    esac
    if [ -n "$(find "$dir" \( -name '*.h' -o -name '*.cpp' \) -print -quit)" ]; then
        echo "layer violation: $dir/ holds sources but is in no floor of scripts/check_layers.sh"
        status=1
    fi
done

[ $status = 0 ] && echo "layers: platform/ < core/ < records/ < shell/ < subsystems < app/, each including nothing above its floor; tools/, tests/, bench/ and fuzz/ beside"
exit $status
