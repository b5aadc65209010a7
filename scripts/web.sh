#!/usr/bin/env bash
# Serves the web page (web/) with whatever the web build has produced of the game, on 127.0.0.1,
# and prints the address. With --screenshot FILE it instead loads the page once in the system's
# headless browser (software WebGL 2, no display), writes the picture and stops.
#   bash scripts/web.sh [--port N] [--screenshot FILE] [--size WxH]
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
port=0 shot="" size="1200,540"
while [ $# -gt 0 ]; do
  case "$1" in
    --port) port="$2"; shift 2 ;;
    --screenshot) shot="$2"; shift 2 ;;
    --size) size="${2/x/,}"; shift 2 ;;
    *) echo "Unknown option: $1" >&2; exit 2 ;;
  esac
done

site="$root/build/web/site"
rm -rf "$site"
mkdir -p "$site"
cp "$root"/web/* "$site"/
for f in "$root"/build/web/app/hushhouse/hushhouse.{js,wasm,data}; do
  [ -f "$f" ] && cp "$f" "$site"/
done

# The standard library's server with the types a browser insists on for streamed compilation;
# it prints its address once the port is bound (port 0: any free one).
serve() {
  exec python3 - "$site" "$port" <<'PY'
import functools, http.server, sys
handler = functools.partial(http.server.SimpleHTTPRequestHandler, directory=sys.argv[1])
handler.func.extensions_map.update({".wasm": "application/wasm", ".data": "application/octet-stream",
                                    ".js": "text/javascript"})
class Quiet(handler.func):
    def log_message(self, *args): pass
server = http.server.ThreadingHTTPServer(("127.0.0.1", int(sys.argv[2])),
                                         functools.partial(Quiet, directory=sys.argv[1]))
print(f"http://127.0.0.1:{server.server_address[1]}/", flush=True)
server.serve_forever()
PY
}

if [ -z "$shot" ]; then
  echo "Serving $site"
  serve
  exit 0
fi

address_file=$(mktemp)
profile=$(mktemp -d)
serve >"$address_file" &
server=$!
trap 'kill "$server" 2>/dev/null; rm -rf "$profile" "$address_file"' EXIT
for _ in $(seq 50); do [ -s "$address_file" ] && break; sleep 0.1; done
url=$(head -n1 "$address_file")
[ -n "$url" ] || { echo "The server did not start" >&2; exit 1; }
start=$EPOCHREALTIME
# A page whose script never yields would keep the browser forever.
timeout 60 chromium --headless=new --no-sandbox --use-angle=swiftshader --enable-unsafe-swiftshader \
  --disable-gpu-sandbox --disable-background-networking --disable-component-update --disable-sync \
  --no-first-run --user-data-dir="$profile" --window-size="$size" --virtual-time-budget=5000 \
  --screenshot="$(realpath -m "$shot")" "$url" >/dev/null 2>&1 \
  || { echo "No screenshot of $url: the browser did not finish within 60 s" >&2; exit 1; }
echo "Screenshot of $url: $shot ($(awk -v a="$start" -v b="$EPOCHREALTIME" 'BEGIN { printf "%.1f", b - a }') s)"
