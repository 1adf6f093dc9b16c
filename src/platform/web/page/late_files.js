// The levels' pictures that are not in the packed data (only the first
// level's are): fetched once the game runs, two at a time, in level order,
// a picture the game asks for (a level opened, a tile shown) first. Each is
// written into the game's files and then told to the game (late_files.cpp),
// which waits for the ones it needs. The service worker keeps every one it
// passes on for the next visit, offline included; once all are here, it is
// asked to keep those that did not pass through it (fetched before it took
// charge of the page).
if (typeof document !== 'undefined') {  // the page, not its worker threads
  Module.creaseLateFiles = (function () {
    var SITE_FOLDER = 'pictures/';
    var GAME_FOLDER = '/assets/pictures/';
    var AT_ONCE = 2;
    var queue = [];     // still to fetch, in order
    var fetching = 0;
    var arrived = [];   // site paths written into the game's files
    var retryMs = 1000;
    var kept = false;   // the service worker holds them all

    function written(name, bytes) {
      var path = GAME_FOLDER + name;
      var folder = path.substring(0, path.lastIndexOf('/'));
      FS.mkdirTree(folder);
      // Whole or not at all: a reader never sees half a file.
      FS.writeFile(path + '.part', bytes);
      FS.rename(path + '.part', path);
      arrived.push(name);
      Module.ccall('crease_late_file_arrived', null, ['string'], [path]);
    }

    function next() {
      while (fetching < AT_ONCE && queue.length > 0) fetchOne(queue.shift());
    }

    function fetchOne(item) {
      fetching++;
      fetch(SITE_FOLDER + item.name).then(function (response) {
        if (!response.ok) throw new Error('HTTP status ' + response.status);
        return response.arrayBuffer();
      }).then(function (body) {
        fetching--;
        retryMs = 1000;
        written(item.name, new Uint8Array(body));
        next();
        if (queue.length === 0 && fetching === 0) keepOffline();
      }, function (e) {
        fetching--;
        // Offline or refused: tried again later, the game waiting meanwhile.
        console.log('crease: ' + item.name + ' did not come (' + (e && e.message || e) +
          '); trying again in ' + retryMs / 1000 + ' s');
        queue.push(item);
        setTimeout(next, retryMs);
        retryMs = Math.min(retryMs * 2, 30000);
      });
    }

    function keepOffline() {
      if (!navigator.serviceWorker || location.protocol === 'file:') return;
      navigator.serviceWorker.ready.then(function (registration) {
        var channel = new MessageChannel();
        channel.port1.onmessage = function () { kept = true; };
        var names = arrived.map(function (name) { return SITE_FOLDER + name; });
        registration.active.postMessage({ keep: names }, [channel.port2]);
      });
    }

    return {
      // The game's files still to come (the game calls this at its start).
      start: function () {
        (Module.creaseLatePictures || []).forEach(function (name) {
          Module.ccall('crease_late_file_expected', null, ['string'], [GAME_FOLDER + name]);
          queue.push({ name: name });
        });
        next();
      },
      // A file wanted now goes before the others.
      hurry: function (path) {
        if (path.indexOf(GAME_FOLDER) !== 0) return;
        var name = path.substring(GAME_FOLDER.length);
        for (var i = 0; i < queue.length; i++) {
          if (queue[i].name === name) {
            queue.unshift(queue.splice(i, 1)[0]);
            next();
            return;
          }
        }
      },
      // For the tests: how many are still to come, have come, are kept offline.
      waiting: function () { return queue.length + fetching; },
      arrived: function () { return arrived.length; },
      kept: function () { return kept; }
    };
  })();
}
