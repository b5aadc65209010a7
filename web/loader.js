// Starts the game's WebAssembly module (hushhouse.js, .wasm, .data) on the page's canvas, after the
// navigation module its queries run on (navigation.mjs on recast-navigation.wasm.js). The canvas
// fills the safe area at the device's pixel ratio (its id is "canvas": SDL's event handlers look it
// up by that). The address may carry a run of the automation (docs/web.md):
//   ?script=URL   scripted input, fetched and handed to the game; the clock is then virtual
//   &burst=N      with a script: a refresh may play up to N frames of game time (--burst)
//   &ads-config=URL  the remote ad configuration's address (--ads-config-url); its server must allow
//                 other origins, as `hushhouse serve-config` does
//   &seed=N       seed of the game's random numbers
//   &events=post  the event stream is also sent back to the serving script (POST /events)
//   &bot=1        the automated player plays whatever level is on screen
//   &seconds=S    the run ends after S seconds
//   &figures=1    the run's performance figures (--figures) go to window.hushhouse.figures at its end
// The event stream always goes to the console, one JSON object a line, and to window.hushhouse.
'use strict';
(function () {
  const canvas = document.getElementById('canvas');
  const loading = document.getElementById('loading');
  const fill = document.getElementById('fill');
  const params = new URLSearchParams(location.search);
  const spanish = /^es\b/i.test(navigator.language || '');
  const words = spanish
    ? { loading: 'Cargando', turn: 'Gira el teléfono para jugar', lacks: 'Este navegador no tiene ',
        and: ' ni ', missing: 'El juego no está compilado para la web.', stopped: 'El juego se ha detenido: ' }
    : { loading: 'Loading', turn: 'Turn your phone to play', lacks: 'This browser lacks ',
        and: ' and ', missing: 'The game is not built for the web yet.', stopped: 'The game stopped: ' };
  document.documentElement.lang = spanish ? 'es' : 'en';
  document.getElementById('turn-text').textContent = words.turn;
  const say = (text) => { document.getElementById('status').textContent = text; };
  say(words.loading);

  // What a test or the serving script reads: the events so far and, once the game ends, its status.
  const state = window.hushhouse = { events: [], status: null, firstFrame: null, error: null, screenshots: {},
                                     figures: null };
  const fail = (text) => { state.error = text; loading.style.display = ''; say(text); };

  const missing = [];
  if (typeof WebAssembly !== 'object') missing.push('WebAssembly');
  if (!document.createElement('canvas').getContext('webgl2')) missing.push('WebGL 2');
  if (missing.length) { fail(words.lacks + missing.join(words.and) + '.'); return; }

  // Loading bar: the WebAssembly and the packed data, by bytes.
  const progress = { wasm: [0, 0], data: [0, 0] };
  function showProgress() {
    const done = progress.wasm[0] + progress.data[0];
    const total = Math.max(progress.wasm[1] + progress.data[1], 1);
    fill.style.width = Math.min(100, (100 * done) / total).toFixed(1) + '%';
  }
  async function fetchCounted(url, part) {
    const response = await fetch(url);
    if (!response.ok) throw new Error(url + ': ' + response.status);
    progress[part][1] = Number(response.headers.get('Content-Length')) || 0;
    if (!response.body) return new Uint8Array(await response.arrayBuffer());
    const reader = response.body.getReader();
    const chunks = [];
    let length = 0;
    for (;;) {
      const { done, value } = await reader.read();
      if (done) break;
      chunks.push(value);
      length += value.length;
      progress[part][0] = length;
      progress[part][1] = Math.max(progress[part][1], length);
      showProgress();
    }
    const bytes = new Uint8Array(length);
    let at = 0;
    for (const chunk of chunks) { bytes.set(chunk, at); at += chunk.length; }
    return bytes;
  }

  // Audio: the browser keeps every audio context suspended until a touch; each one the game opens
  // is resumed on the first. The desktop's sound library holds its mix within full scale and the
  // browser's output does not, so each context plays through a limiter: a fast compressor, then a
  // curve that keeps the rare peak that outruns it below full scale instead of clipping.
  const audioContexts = [];
  const NativeAudioContext = window.AudioContext || window.webkitAudioContext;
  if (NativeAudioContext) {
    const knee = 0.9;
    const curve = Float32Array.from({ length: 1025 }, (_, i) => {
      const x = i / 512 - 1, size = Math.abs(x);
      return size <= knee ? x : Math.sign(x) * (knee + (1 - knee) * Math.tanh((size - knee) / (1 - knee)));
    });
    window.AudioContext = window.webkitAudioContext = class extends NativeAudioContext {
      constructor(...args) {
        super(...args);
        audioContexts.push(this);
        const output = this.destination;
        // The compressor raises everything by its own make-up gain, (full scale's gain)^-0.6; a gain
        // before it takes that back, so a sound below the threshold plays as loud as on the desktop.
        const threshold = -3, ratio = 20;
        const makeUp = -0.6 * (threshold - threshold / ratio);
        const input = new GainNode(this, { gain: 10 ** (-makeUp / 20) });
        input.connect(new DynamicsCompressorNode(this, { threshold, knee: 0, ratio, attack: 0.001, release: 0.1 }))
          .connect(new WaveShaperNode(this, { curve })).connect(output);
        Object.defineProperty(this, 'destination', { value: input });
      }
    };
  }
  // The first touch also takes the page full screen and holds it in landscape, where the browser lets it.
  function firstTouch() {
    for (const context of audioContexts) if (context.state === 'suspended') context.resume().catch(() => {});
    const root = document.documentElement;
    if (!document.fullscreenElement && root.requestFullscreen) {
      root.requestFullscreen({ navigationUI: 'hide' })
        .then(() => screen.orientation && screen.orientation.lock && screen.orientation.lock('landscape'))
        .catch(() => {});
    }
  }
  window.addEventListener('pointerdown', firstTouch, { once: true, capture: true });
  window.addEventListener('touchend', () => {
    for (const context of audioContexts) if (context.state === 'suspended') context.resume().catch(() => {});
  }, { capture: true });

  // The event stream, back to the serving script in small batches.
  const post = params.get('events') === 'post';
  let outgoing = [];
  function send() {
    if (!outgoing.length) return;
    const body = outgoing.join('\n') + '\n';
    outgoing = [];
    fetch('events', { method: 'POST', body, keepalive: true }).catch(() => {});
  }
  if (post) setInterval(send, 250);
  function onEvent(line) {
    console.log(line);
    try { state.events.push(JSON.parse(line)); } catch (error) { /* half a line cannot come: one write a line */ }
    // The first screen's start is written in the game's first frame: milliseconds from navigation.
    if (state.firstFrame === null) state.firstFrame = performance.now();
    if (post) outgoing.push(line);
  }

  function gameArguments(script) {
    const ratio = window.devicePixelRatio || 1;
    const width = Math.round(canvas.clientWidth * ratio);
    const height = Math.round(canvas.clientHeight * ratio);
    canvas.width = width;
    canvas.height = height;
    const args = ['--size', width + 'x' + height, '--events', '-'];
    if (script !== null) args.push('--script', '/tmp/script.json', '--clock', 'virtual');
    const burst = params.get('burst');
    if (script !== null && burst !== null) args.push('--burst', burst);
    const adsConfig = params.get('ads-config');
    if (adsConfig !== null) args.push('--ads-config-url', adsConfig);
    const seed = params.get('seed');
    if (seed !== null) args.push('--seed', seed);
    if (params.get('bot') === '1') args.push('--bot');
    const seconds = params.get('seconds');
    if (seconds !== null) args.push('--seconds', seconds);
    if (params.get('figures') === '1') args.push('--figures', '/tmp/figures.json');
    return args;
  }

  async function start() {
    const scriptUrl = params.get('script');
    const script = scriptUrl === null ? null : await (await fetch(scriptUrl)).text();
    const [{ default: Recast }, { createNavigation }] =
      await Promise.all([import('./recast-navigation.wasm.js'), import('./navigation.mjs')]);
    const navigation = createNavigation(await Recast());
    const wasm = fetchCounted('hushhouse.wasm', 'wasm');

    // The module's settings, read by the script the compiler writes (hushhouse.js). FS and ENV are
    // the module's file system and environment, defined by that script.
    window.Module = {
      canvas,
      navigation,
      arguments: gameArguments(script),
      print: (text) => (text.startsWith('{') ? onEvent(text) : console.log(text)),
      printErr: (text) => (/^\[(error|critical)\]/.test(text) ? console.error(text)
                           : /^\[warning\]/.test(text) ? console.warn(text) : console.log(text)),
      setStatus: (text) => {
        const data = /\((\d+(?:\.\d+)?)\/(\d+)\)/.exec(text || '');
        if (data) { progress.data = [Number(data[1]), Number(data[2])]; showProgress(); }
      },
      instantiateWasm: (imports, receive) => {
        wasm.then((bytes) => WebAssembly.instantiate(bytes, imports))
          .then((result) => receive(result.instance, result.module))
          .catch((error) => fail(String(error)));
        return {};
      },
      preRun: [() => {
        // In the browser there is no executable path to find the packed assets from.
        ENV.HUSHHOUSE_ASSETS = '/share/hushhouse';
        if (script !== null) FS.writeFile('/tmp/script.json', script);
      }],
      onRuntimeInitialized: () => {
        fill.style.width = '100%';
        requestAnimationFrame(() => { loading.style.display = 'none'; });
      },
      onExit: (status) => {
        send();
        // The script's screenshots, from the module's memory file system.
        let steps = [];
        try { steps = JSON.parse(script); } catch (error) { /* the game has said what is wrong with it */ }
        for (const step of Array.isArray(steps) ? steps : []) {
          const file = step && step.screenshot;
          if (typeof file === 'string' && FS.analyzePath(file).exists) state.screenshots[file] = FS.readFile(file);
        }
        if (FS.analyzePath('/tmp/figures.json').exists) state.figures = JSON.parse(FS.readFile('/tmp/figures.json', { encoding: 'utf8' }));
        state.status = status;
      },
      onAbort: (reason) => { send(); fail(words.stopped + reason); },
    };
    const element = document.createElement('script');
    element.src = 'hushhouse.js';
    element.onerror = () => fail(words.missing);
    document.body.appendChild(element);
  }
  start().catch((error) => fail(String(error)));
})();
