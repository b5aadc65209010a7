#!/usr/bin/env bash
# Builds the game for the browser (scripts/web-build.sh) and serves the page on 127.0.0.1, printing
# its address; --lan serves it on every address of this machine instead, for a phone on the same
# network, and prints the address the phone opens. Event streams that pages send back (?events=post) go to standard output, or to FILE.
# With --screenshot FILE it instead loads the page once in the system's headless browser (software
# WebGL 2, no display), writes the picture and stops.
#   bash scripts/web.sh [--port N] [--lan] [--no-build] [--events FILE] [--screenshot FILE] [--size WxH]
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
port=0 shot="" size="1200,540" build=1 events="" bind=127.0.0.1
while [ $# -gt 0 ]; do
  case "$1" in
    --port) port="$2"; shift 2 ;;
    --lan) bind=0.0.0.0; shift ;;
    --no-build) build=0; shift ;;
    --events) events="$2"; shift 2 ;;
    --screenshot) shot="$2"; shift 2 ;;
    --size) size="${2/x/,}"; shift 2 ;;
    *) echo "Unknown option: $1" >&2; exit 2 ;;
  esac
done
[ "$build" = 0 ] || bash "$root/scripts/web-build.sh"
site="$root/build/web/site"
[ -f "$site/hushhouse.wasm" ] || { echo "No web build in $site: run without --no-build" >&2; exit 1; }

# The standard library's server with the types a browser insists on (streamed compilation of
# WebAssembly, JavaScript modules); it prints its address once the port is bound (port 0: any free one).
serve() {
  exec python3 - "$site" "$port" "$events" "$bind" <<'PY'
import functools, http.server, socket, sys
site, port, events, bind = sys.argv[1], int(sys.argv[2]), sys.argv[3], sys.argv[4]
class Handler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map,
                      ".wasm": "application/wasm", ".data": "application/octet-stream",
                      ".js": "text/javascript", ".mjs": "text/javascript", ".json": "application/json"}
    def log_message(self, *args): pass
    def do_POST(self):
        # A page's event stream: JSON lines, written as they come.
        if self.path.split("?")[0] != "/events":
            self.send_error(404)
            return
        length = min(int(self.headers.get("Content-Length") or 0), 1 << 20)
        text = self.rfile.read(length).decode("utf-8", "replace")
        out = open(events, "a") if events else sys.stdout
        out.write(text if text.endswith("\n") else text + "\n")
        out.flush()
        if events: out.close()
        self.send_response(204)
        self.end_headers()
def shown_address():
    # The address other machines reach this one by: the one a route out would leave from (a UDP
    # socket's connect sends nothing).
    if bind != "0.0.0.0":
        return bind
    with socket.socket(socket.AF_INET, socket.SOCK_DGRAM) as probe:
        try:
            probe.connect(("10.255.255.255", 1))
            return probe.getsockname()[0]
        except OSError:
            return "127.0.0.1"
server = http.server.ThreadingHTTPServer((bind, port), functools.partial(Handler, directory=site))
print(f"http://{shown_address()}:{server.server_address[1]}/", flush=True)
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
