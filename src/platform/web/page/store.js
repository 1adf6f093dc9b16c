// The saved progress in the browser: the data folder /store lives in memory
// and is copied from IndexedDB before the game starts, and back after every
// commit of the store (see store_sync.cpp), when the tab is hidden and when it
// closes. A commit is confirmed once its copy is in IndexedDB (creaseStore's
// `requested` and `confirmed` count them; pending while they differ). While
// copies keep failing (retried every 2 s) the store's commits fail, so the
// game keeps its values in memory and tells the player once, as on a full
// disk, and saves them with its first write after a copy went through.
// Without IndexedDB (some private windows) the game plays on in memory, and
// its commits fail as they do while copies fail: the game then tells the
// player, in its own words and language, that progress cannot be saved.
if (typeof document !== 'undefined') {  // the page, not its worker threads
  Module.creaseStore = {
    persistent: false, copying: false, again: false, copies: 0, failures: 0,
    requested: 0, confirmed: 0, failed: false
  };
  Module.preRun = Module.preRun || [];
  Module.preRun.push(function () {
    var store = Module.creaseStore;
    FS.mkdir('/store');
    // Fetched while IndexedDB opens, written into the folder once it is there.
    var remote = fetchRemoteConfig();
    var readRemoteConfig = function (done) {
      var file = '/store/remote-config.json';
      remote.then(function (text) {
        if (text === null) { try { FS.unlink(file); } catch (e) { /* none kept */ } }
        else FS.writeFile(file, text);
      }).then(done, done);
    };
    var inMemory = function (why) {
      store.persistent = false;
      try { FS.unmount('/store'); } catch (e) { /* never mounted */ }
      console.warn('crease: progress is kept only while this page is open: ' + why);
    };
    try {
      if (typeof indexedDB === 'undefined' || !indexedDB) throw new Error('no IndexedDB');
      FS.mount(IDBFS, {}, '/store');
    } catch (e) {
      inMemory(String(e && e.message || e));
      addRunDependency('crease-store');
      readRemoteConfig(function () { removeRunDependency('crease-store'); });
      return;
    }
    addRunDependency('crease-store');
    FS.syncfs(true, function (err) {
      if (err) inMemory('IndexedDB cannot be opened (' + err + ')');
      else store.persistent = true;
      readRemoteConfig(function () { removeRunDependency('crease-store'); });
    });
  });

  // The remote settings come from the site, beside the page: the game reads
  // them from its data folder, as on the desktop. None on the site: none.
  var fetchRemoteConfig = function () {
    return fetch('remote-config.json', { cache: 'no-cache' })
      .then(function (r) { if (!r.ok) throw new Error('HTTP ' + r.status); return r.text(); })
      .then(function (text) { if (text.length > 65536) throw new Error('too large'); return text; })
      .catch(function () { return null; });
  };

  // Starts a copy to IndexedDB; one more follows a copy running now.
  Module.creaseStoreWritten = function () {
    var store = Module.creaseStore;
    if (!store.persistent) return;
    store.requested++;
    if (store.copying) { store.again = true; return; }
    copy();
  };
  var copy = function () {
    var store = Module.creaseStore;
    var upTo = store.requested;  // what this copy confirms once it is in
    store.copying = true;
    FS.syncfs(false, function (err) {
      store.copying = false;
      if (err) {
        // A journal file may go away between the listing and its copy: try
        // again (a few times), the next copy sees the folder as it is now.
        store.failures++;
        if (store.failures <= 5) {
          store.again = true;
        } else {
          if (!store.failed) console.warn('crease: the progress could not be written to IndexedDB: ' + err);
          store.failed = true;
          // Tried again now and then: once it goes through, commits succeed again.
          setTimeout(function () { store.failures = 0; if (!store.copying) copy(); }, 2000);
        }
      } else {
        store.failures = 0;
        store.failed = false;
        store.copies++;
        store.confirmed = Math.max(store.confirmed, upTo);
      }
      if (store.again) { store.again = false; copy(); }
    });
  };
  // Called at a commit of the store: false while the copies fail or there
  // is no IndexedDB, so that the commit fails and the values stay in memory.
  Module.creaseStoreCommitAllowed = function () {
    var store = Module.creaseStore;
    return store.persistent && !store.failed;
  };
  // A commit waits for IndexedDB to confirm it.
  Module.creaseStorePending = function () {
    var store = Module.creaseStore;
    return store.confirmed < store.requested;
  };
  // Nothing waits to be copied.
  Module.creaseStoreSettled = function () {
    var store = Module.creaseStore;
    return !store.copying && !store.again;
  };
  // Hidden or closed: whatever is not yet confirmed is copied now.
  var flush = function () {
    if (Module.creaseStorePending() || Module.creaseStore.failed) Module.creaseStoreWritten();
  };
  document.addEventListener('visibilitychange', function () {
    if (document.visibilityState === 'hidden') flush();
  });
  window.addEventListener('pagehide', flush);
}
