// Starts the game's WebAssembly module on the page's canvas, which fills the screen at the
// device's pixel ratio (its id is "canvas": the SDL build's event handlers look it up by that). Says plainly what the browser lacks, or that no game build is served.
'use strict';
(function () {
  const canvas = document.getElementById('canvas');
  const status = document.getElementById('status');
  const say = (text) => { status.textContent = text; };

  function fitCanvas() {
    const ratio = window.devicePixelRatio || 1;
    canvas.width = Math.round(canvas.clientWidth * ratio);
    canvas.height = Math.round(canvas.clientHeight * ratio);
  }
  fitCanvas();
  window.addEventListener('resize', fitCanvas);

  const missing = [];
  if (typeof WebAssembly !== 'object') missing.push('WebAssembly');
  const gl = canvas.getContext('webgl2', { antialias: false });
  if (!gl) missing.push('WebGL 2');
  if (missing.length) { say('This browser lacks ' + missing.join(' and ') + '.'); return; }
  gl.clearColor(0.043, 0.051, 0.071, 1);
  gl.clear(gl.COLOR_BUFFER_BIT);

  // The module's settings, read by the script the compiler writes (hushhouse.js).
  window.Module = {
    canvas,
    print: (text) => console.log(text),
    printErr: (text) => console.error(text),
    setStatus: (text) => { if (text) say(text); },
    onRuntimeInitialized: () => say(''),
    onAbort: (reason) => say('The game stopped: ' + reason),
    // The assets are packed at /share/hushhouse; in the browser there is no executable path to
    // find them from. ENV is the module's environment, defined by the compiler's script.
    preRun: [() => { ENV.HUSHHOUSE_ASSETS = '/share/hushhouse'; }],
  };
  const script = document.createElement('script');
  script.src = 'hushhouse.js';
  script.onerror = () => say(gl.getParameter(gl.VERSION) +
                             ' and WebAssembly are here; the game is not built for the web yet.');
  document.body.appendChild(script);
})();
