#!/usr/bin/env bash
# Builds the Debian package with CPack, as scripts/package does, and checks it the way a fresh
# Debian 12 machine would meet it: what it installs, what it declares it needs, what it runs.
# Usage: check-package.sh BUILD_FOLDER
set -uo pipefail
build="$1"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FALHA: $*"; failures=$((failures + 1)); }

(cd "$build" && cpack -G DEB -B "$work/out" >"$work/cpack.log" 2>&1) || { cat "$work/cpack.log"; exit 1; }
debs=("$work"/out/*.deb)
[[ ${#debs[@]} -eq 1 && -f "${debs[0]}" ]] || { echo "FALHA: esperava um .deb, há: ${debs[*]}"; exit 1; }
deb="${debs[0]}"
root="$work/root"
dpkg-deb -x "$deb" "$root"
field() { dpkg-deb -f "$deb" "$1"; }

# What the organiser needs once installed: both programs on the PATH, the menu entry, its icon at
# the sizes desktops ask for, the software centre's metainfo and both manual pages.
app_id="$(basename "$(ls "$root"/usr/share/applications/*.desktop 2>/dev/null | head -1)" .desktop)"
required=(usr/bin/quinara usr/bin/quinara-cli
          "usr/share/applications/$app_id.desktop" "usr/share/metainfo/$app_id.metainfo.xml"
          usr/share/icons/hicolor/scalable/apps/quinara.svg
          usr/share/man/man1/quinara.1.gz usr/share/man/man1/quinara-cli.1.gz
          usr/share/doc/quinara/copyright)
for size in 16 32 48 64 128 256; do
    required+=("usr/share/icons/hicolor/${size}x${size}/apps/quinara.png")
done
for path in "${required[@]}"; do
    [[ -f "$root/$path" && -s "$root/$path" ]] || fail "o pacote não instala /$path"
done
for program in quinara quinara-cli; do
    [[ -x "$root/usr/bin/$program" ]] || fail "/usr/bin/$program não é executável"
done

# Only the program's own files, owned by root: no libraries or tests of the build, nothing in users'
# folders, and no maintainer scripts, so removing the package leaves every working folder alone.
while read -r mode owner _ _ _ path _; do
    [[ "$owner" == root/root ]] || fail "$path pertence a $owner"
    case "$path" in
        ./ | ./usr/ | ./usr/bin/ | ./usr/bin/quinara | ./usr/bin/quinara-cli) ;;
        ./usr/share/ | ./usr/share/applications/* | ./usr/share/metainfo/* | ./usr/share/man/ | ./usr/share/man/man1/*) ;;
        ./usr/share/icons/ | ./usr/share/icons/hicolor/ | ./usr/share/icons/hicolor/*/ | ./usr/share/icons/hicolor/*/apps/*) ;;
        ./usr/share/doc/ | ./usr/share/doc/quinara/ | ./usr/share/doc/quinara/copyright) ;;
        *) fail "arquivo inesperado no pacote: $path" ;;
    esac
done < <(dpkg-deb -c "$deb")
mkdir "$work/control"
dpkg-deb -e "$deb" "$work/control"
for script in preinst postinst prerm postrm; do
    [[ ! -e "$work/control/$script" ]] || fail "o pacote traz o script $script"
done

# One version everywhere: the package's and what both packaged programs say.
version="$(field Version)"
[[ -n "$version" ]] || fail "o pacote não tem versão"
[[ "$(field Package)" == quinara ]] || fail "o pacote se chama $(field Package)"
for program in quinara quinara-cli; do
    said="$(QT_QPA_PLATFORM=offscreen "$root/usr/bin/$program" --version)"
    [[ "$said" == "$program $version" ]] || fail "$program --version diz '$said', o pacote é $version"
done

# Every library the programs load comes from a declared package whose declared version this
# machine satisfies; so do the parts Qt loads at run time, which no link shows: the platform
# plugins that open a window, the engine of the SVG window icon, the Portuguese dialog buttons and
# the fonts of the printed cards.
declare -A declared
while read -r dependency; do
    name="${dependency%% *}"
    declared[$name]=1
    installed="$(dpkg-query -W -f='${Version}' "$name" 2>/dev/null)" || { fail "dependência inexistente aqui: $name"; continue; }
    if [[ "$dependency" =~ \(\>=\ ([^\)]+)\) ]]; then
        dpkg --compare-versions "$installed" ge "${BASH_REMATCH[1]}" ||
            fail "$name $installed não satisfaz $dependency"
    fi
done < <(field Depends | tr ',' '\n' | sed 's/^ *//')
# The library each program links itself, by the name it asks for; theirs are their packages' own
# business. One ldd per program, and one dpkg search for them all: each search reads dpkg's whole
# list of files.
links=()
for program in quinara quinara-cli; do
    declare -A loaded=()
    while read -r name _ path _; do
        loaded[$name]="$path"
    done < <(ldd "$root/usr/bin/$program")
    linked=0
    while read -r soname; do
        linked=$((linked + 1))
        links+=("$program $soname ${loaded[$soname]:-}")
    done < <(objdump -p "$root/usr/bin/$program" | awk '$1 == "NEEDED" {print $2}')
    [[ $linked -gt 0 ]] || fail "não foi possível ler as bibliotecas de $program (objdump)"
    unset loaded
done
# The names dpkg may know a library under (/lib is /usr/lib), the first that it knows.
names_of() {
    local real
    real="$(readlink -f "$1")"
    echo "$1" "$real" "${real#/usr}"
}
searched=()
for link in "${links[@]}"; do
    read -r _ _ library <<<"$link"
    [[ -z "$library" ]] || searched+=($(names_of "$library"))
done
declare -A owner_by_path
while IFS= read -r line; do
    path="${line#*: }"
    [[ -n "${owner_by_path[$path]:-}" ]] || owner_by_path[$path]="${line%%:*}"
done < <([[ ${#searched[@]} -eq 0 ]] || dpkg -S "${searched[@]}" 2>/dev/null)
for link in "${links[@]}"; do
    read -r program soname library <<<"$link"
    owner=""
    if [[ -n "$library" ]]; then
        for path in $(names_of "$library"); do
            owner="${owner_by_path[$path]:-}"
            [[ -z "$owner" ]] || break
        done
    fi
    [[ -n "$owner" ]] || { fail "$program carrega $soname ($library), de nenhum pacote"; continue; }
    [[ -n "${declared[$owner]:-}" ]] || fail "$program carrega $soname, do pacote $owner, não declarado"
done
for runtime in qt6-qpa-plugins libqt6svg6 qt6-translations-l10n fonts-liberation; do
    [[ -n "${declared[$runtime]:-}" ]] || fail "o pacote não declara $runtime"
done

# The menu entry starts a packaged program and shows a packaged icon; the desktop's and the
# software centre's own validators accept the entry and the metainfo.
entry="$root/usr/share/applications/$app_id.desktop"
exec_program="$(sed -n 's/^Exec=\([^ ]*\).*/\1/p' "$entry")"
[[ -x "$root/usr/bin/$exec_program" ]] || fail "Exec=$exec_program não é um programa do pacote"
icon="$(sed -n 's/^Icon=//p' "$entry")"
[[ -f "$root/usr/share/icons/hicolor/scalable/apps/$icon.svg" ]] || fail "Icon=$icon não está no pacote"
grep -q '^Name=Quinara Pro$' "$entry" || fail "a entrada do menu não se chama Quinara Pro"
desktop-file-validate "$entry" || fail "desktop-file-validate recusa a entrada do menu"
appstreamcli validate --no-net "$root/usr/share/metainfo/$app_id.metainfo.xml" >"$work/appstream.log" 2>&1 ||
    { cat "$work/appstream.log"; fail "appstreamcli recusa o metainfo"; }

# man quinara-cli shows every command the tool knows, and both pages read without roff warnings.
commands="$(QT_QPA_PLATFORM=offscreen "$root/usr/bin/quinara-cli" --help |
    sed -n '/^Comandos:/,/^$/p' | sed -n 's/^  \([^ ]*\).*/\1/p')"
[[ -n "$commands" ]] || fail "quinara-cli --help não lista comandos"
for program in quinara quinara-cli; do
    page="$(MANWIDTH=100 man --warnings -l "$root/usr/share/man/man1/$program.1.gz" 2>"$work/man.err")"
    [[ ! -s "$work/man.err" ]] || { cat "$work/man.err"; fail "avisos do roff na página de $program"; }
    grep -q "^NOME" <<<"$page" || fail "a página de $program não tem NOME"
done
page="$(MANWIDTH=100 man -l "$root/usr/share/man/man1/quinara-cli.1.gz" 2>/dev/null)"
for command in $commands; do
    grep -qE "^ +$command( |$)" <<<"$page" || fail "man quinara-cli não mostra o comando $command"
done

[[ $failures -eq 0 ]] && echo "pacote $deb conferido"
exit $((failures > 0))
