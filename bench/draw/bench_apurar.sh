#!/bin/sh
# The audit of whole draws over the biggest event: the complete bank and all 1,000,000 cards sold,
# 75 balls, full card (balls in a fixed shuffled order) and line or column (balls 1 to 75 in
# order, every card winning ten times). Prints for each the most memory the process held (limit
# 250 MB), its time and the size of what it printed.
#
# Usage: bench/draw/bench_apurar.sh BUILD_DIR   (needs /usr/bin/time)
set -eu
cli="$(cd "$1" && pwd)/quinara-cli"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export QUINARA_HOME="$work/pasta"
mkdir "$QUINARA_HOME"
"$cli" banco-gerar "$QUINARA_HOME/banco1mi.db" >/dev/null
seq 1 1000000 >"$work/vendidas.txt"
"$cli" importar texto "$work/vendidas.txt" >/dev/null 2>&1

shuffled=$(seq 1 75 | shuf --random-source=/dev/zero | paste -sd, -)
in_order=$(seq 1 75 | paste -sd, -)
for prize in cheia linhaoucoluna; do
    if [ "$prize" = cheia ]; then balls=$shuffled; else balls=$in_order; fi
    /usr/bin/time -f '%M %e' -o "$work/tempo" "$cli" apurar --bolas "$balls" --tipo 25 --premio "$prize" \
        >"$work/saida" 2>"$work/erros"
    read -r kb seconds <"$work/tempo"
    echo "apurar $prize, 75 pedras, 1.000.000 de cartelas: pico de memória $((kb / 1024)) MB (limite 250)," \
        "$seconds s, $(($(wc -c <"$work/saida") / 1000000)) MB impressos"
done
