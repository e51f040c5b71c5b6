// The page around the game's module: sizes the canvas, tells the module the
// viewport and safe area, goes full screen on the first tap, keeps the
// offline copy current, shows loading progress and errors.
'use strict';

(function () {
  // Fill rate on a phone's software or low-end GPU path is what limits the
  // frame, not sharpness: past twice the CSS size the cost grows and the eye
  // gains little, and the whole buffer is held to about a 1080p screen's pixels.
  const MAX_PIXEL_RATIO = 2;
  const MAX_BUFFER_PIXELS = 1920 * 1080;

  const canvas = document.getElementById('canvas');
  const loading = document.getElementById('loading');
  const loadingText = document.getElementById('loading-text');
  const loadingBar = document.getElementById('loading-bar');
  const safeAreaProbe = document.getElementById('safe-area');

  let failed = false;
  function fail(message) {
    if (failed) return;
    failed = true;
    loading.classList.remove('hidden');
    loading.classList.add('failed');
    loadingText.textContent = 'The game stopped: ' + message + '. Reload the page to start again.';
    loadingBar.parentElement.classList.add('hidden');
  }

  function safeArea() {
    const style = getComputedStyle(safeAreaProbe);
    return {
      left: parseFloat(style.paddingLeft) || 0,
      top: parseFloat(style.paddingTop) || 0,
      right: parseFloat(style.paddingRight) || 0,
      bottom: parseFloat(style.paddingBottom) || 0,
    };
  }

  // The drawing buffer follows the canvas's CSS size at the device's pixel
  // ratio, within the caps above.
  function measureViewport() {
    const rect = canvas.getBoundingClientRect();
    const cssWidth = Math.max(1, rect.width);
    const cssHeight = Math.max(1, rect.height);
    let ratio = Math.min(window.devicePixelRatio || 1, MAX_PIXEL_RATIO);
    const pixels = cssWidth * cssHeight * ratio * ratio;
    if (pixels > MAX_BUFFER_PIXELS) ratio *= Math.sqrt(MAX_BUFFER_PIXELS / pixels);
    return {
      cssWidth, cssHeight, pixelRatio: ratio,
      width: Math.max(1, Math.round(cssWidth * ratio)),
      height: Math.max(1, Math.round(cssHeight * ratio)),
      safeArea: safeArea(),
    };
  }

  let viewportCall = null;
  let lastViewportKey = '';
  function applyViewport() {
    const v = measureViewport();
    if (canvas.width !== v.width) canvas.width = v.width;
    if (canvas.height !== v.height) canvas.height = v.height;
    Module.zuvyViewport = v;
    const key = JSON.stringify(v);
    if (key === lastViewportKey) return;
    lastViewportKey = key;
    if (viewportCall) {
      const s = v.safeArea;
      viewportCall(v.cssWidth, v.cssHeight, v.width, v.height, s.left, s.top, s.right, s.bottom);
    }
  }

  let statusCall = null;
  let buttonRectCall = null;
  let textCall = null;
  function parseOrNull(text) {
    if (!text || text === 'null') return null;
    return JSON.parse(text);
  }

  // For the page's own use and for tests: the module's state and button rects.
  window.zuvyPage = {
    status() { return statusCall ? parseOrNull(statusCall()) : null; },
    buttonRect(path) { return buttonRectCall ? parseOrNull(buttonRectCall(path)) : null; },
    text(path) { return textCall ? parseOrNull(textCall(path)) : null; },
    viewport() { return Module.zuvyViewport || measureViewport(); },
    failed() { return failed; },
  };

  function watchFirstFrame() {
    function check() {
      if (failed) return;
      const status = window.zuvyPage.status();
      if (!statusCall || (status && status.firstFrameDrawn)) {
        loading.classList.add('hidden');
        // Every file is loaded: the worker may let versions no page uses go.
        const worker = navigator.serviceWorker && navigator.serviceWorker.controller;
        if (worker) worker.postMessage('started');
        return;
      }
      requestAnimationFrame(check);
    }
    requestAnimationFrame(check);
  }

  function exported(name) {
    return typeof Module['_' + name] === 'function';
  }

  // ?args=--level%205 hands the module command-line arguments, as the
  // desktop's command line does (for trying a level, and the figures).
  const query = new URLSearchParams(location.search);
  const args = (query.get('args') || '').split(/\s+/).filter(Boolean);

  window.Module = {
    canvas,
    arguments: args,
    print(text) { console.log(text); },
    printErr(text) { console.warn(text); },
    setStatus(text) {
      if (!text) return;
      const m = text.match(/\((\d+(?:\.\d+)?)\/(\d+(?:\.\d+)?)\)/);
      if (m) loadingBar.style.width = Math.min(100, (100 * Number(m[1])) / Number(m[2])) + '%';
    },
    onAbort(what) { fail(String(what || 'unknown error')); },
    preRun: [function () { applyViewport(); }],
    onRuntimeInitialized() {
      if (exported('zuvy_status')) statusCall = Module.cwrap('zuvy_status', 'string', []);
      if (exported('zuvy_button_rect')) buttonRectCall = Module.cwrap('zuvy_button_rect', 'string', ['string']);
      if (exported('zuvy_text')) textCall = Module.cwrap('zuvy_text', 'string', ['string']);
      if (exported('zuvy_viewport')) {
        viewportCall = Module.cwrap('zuvy_viewport', null,
          ['number', 'number', 'number', 'number', 'number', 'number', 'number', 'number']);
      }
      lastViewportKey = '';
      applyViewport();
      watchFirstFrame();
    },
  };

  // The drawing size is the page's: if anything else sets it (SDL sizes its
  // window's canvas to the full pixel ratio), the caps are put back.
  new MutationObserver(() => {
    const v = Module.zuvyViewport;
    if (v && (canvas.width !== v.width || canvas.height !== v.height)) applyViewport();
  }).observe(canvas, { attributes: true, attributeFilter: ['width', 'height'] });

  window.addEventListener('error', (e) => fail(e.message || 'script error'));
  window.addEventListener('unhandledrejection', (e) => fail(String(e.reason)));
  window.addEventListener('resize', applyViewport);
  // The insets can change without a resize (a notch moves to the other side
  // as the phone turns over); the probe's box follows them.
  if (window.ResizeObserver) new ResizeObserver(applyViewport).observe(safeAreaProbe, { box: 'border-box' });
  window.addEventListener('orientationchange', applyViewport);
  if (window.visualViewport) window.visualViewport.addEventListener('resize', applyViewport);

  // Full screen (and landscape where the browser can lock it) on the first
  // tap, which is the gesture browsers ask for. An installed app already runs
  // full screen.
  let firstTapDone = false;
  function firstTap() {
    if (firstTapDone) return;
    firstTapDone = true;
    canvas.focus({ preventScroll: true });
    const standalone = window.matchMedia('(display-mode: standalone), (display-mode: fullscreen)').matches;
    const root = document.documentElement;
    if (!standalone && document.fullscreenEnabled && root.requestFullscreen && !document.fullscreenElement) {
      root.requestFullscreen({ navigationUI: 'hide' })
        .then(() => screen.orientation && screen.orientation.lock ? screen.orientation.lock('landscape') : null)
        .catch(() => {});
    }
  }
  window.addEventListener('pointerup', firstTap, { once: false, passive: true });
  window.addEventListener('touchend', firstTap, { once: false, passive: true });

  if (navigator.storage && navigator.storage.persist) navigator.storage.persist().catch(() => {});

  function startModule() {
    const script = document.createElement('script');
    script.src = 'zuvy.js';
    script.async = true;
    script.onerror = () => fail('zuvy.js could not be loaded');
    document.body.appendChild(script);
  }

  // The service worker serves this page the version its document came from
  // for as long as it runs, so every file it loads is of one version; a
  // newer version takes over at the next start.
  function boot() {
    startModule();
    if (!('serviceWorker' in navigator)) return;
    navigator.serviceWorker.register('sw.js', { updateViaCache: 'none' }).catch(() => {});
  }

  applyViewport();
  boot();
})();
