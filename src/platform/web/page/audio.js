// The game's sound in the page. Browsers let sound start only at the player's
// first touch's end, click, mouse press or key: the audio context starts at
// the first of these (and at any later one while it is not running). It is paused while
// the tab is hidden, where the game's frames stop too, and goes on when the
// tab is shown again (or, if the browser wants a new gesture, at the next one).
if (typeof document !== 'undefined') {  // the page, not its worker threads
  (function () {
    var context = null;
    // At a gesture: whether it is the player's consent now (a touch's start
    // is not; a mouse button's press is); else whether there was one ever.
    var activated = function (gesture) {
      var a = navigator.userActivation;
      return !a || (gesture ? a.isActive : a.hasBeenActive);
    };
    var wake = function (event) {
      if (!context || context.state !== 'suspended' || document.visibilityState === 'hidden') return;
      if (!activated(event && event.type)) return;  // a start now would only be refused
      context.resume().catch(function () { /* the next gesture tries again */ });
    };
    Module.creaseKeepAudio = function (ctx) {
      context = ctx;
      wake(null);
    };
    Module.creaseAudioState = function () { return context ? context.state : 'none'; };
    ['pointerdown', 'pointerup', 'touchend', 'click', 'keydown'].forEach(function (type) {
      window.addEventListener(type, wake, { capture: true, passive: true });
    });
    document.addEventListener('visibilitychange', function () {
      if (!context) return;
      if (document.visibilityState === 'hidden') {
        if (context.state === 'running') context.suspend().catch(function () { /* closed */ });
      } else {
        wake(null);
      }
    });
  })();
}
