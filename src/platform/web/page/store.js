// The saved progress in the browser: the data folder /store lives in memory
// and is copied from IndexedDB before the game starts, and back after every
// commit of the store (see store_sync.cpp), when the tab is hidden and when it
// closes. Without IndexedDB (some private windows) the game plays on in memory.
if (typeof document !== 'undefined') {  // the page, not its worker threads
  Module.creaseStore = { persistent: false, copying: false, again: false, copies: 0, failures: 0 };
  Module.preRun = Module.preRun || [];
  Module.preRun.push(function () {
    var store = Module.creaseStore;
    FS.mkdir('/store');
    var inMemory = function (why) {
      store.persistent = false;
      try { FS.unmount('/store'); } catch (e) { /* never mounted */ }
      console.warn('crease: progress is kept only while this page is open: ' + why);
      if (Module.creaseNotice) Module.creaseNotice('inMemory');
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
  var readRemoteConfig = function (done) {
    var file = '/store/remote-config.json';
    fetch('remote-config.json', { cache: 'no-cache' })
      .then(function (r) { if (!r.ok) throw new Error('HTTP ' + r.status); return r.text(); })
      .then(function (text) {
        if (text.length > 65536) throw new Error('too large');
        FS.writeFile(file, text);
      })
      .catch(function () { try { FS.unlink(file); } catch (e) { /* none kept */ } })
      .then(done, done);
  };

  // Starts a copy to IndexedDB; one more follows a copy running now.
  Module.creaseStoreWritten = function () {
    var store = Module.creaseStore;
    if (!store.persistent) return;
    if (store.copying) { store.again = true; return; }
    store.copying = true;
    FS.syncfs(false, function (err) {
      store.copying = false;
      if (err) {
        // A journal file may go away between the listing and its copy: try
        // again (a few times), the next copy sees the folder as it is now.
        store.failures++;
        if (store.failures <= 5) store.again = true;
        else console.warn('crease: the progress could not be written to IndexedDB: ' + err);
      } else {
        store.failures = 0;
        store.copies++;
      }
      if (store.again) { store.again = false; Module.creaseStoreWritten(); }
    });
  };
  // Nothing waits to be copied.
  Module.creaseStoreSettled = function () {
    var store = Module.creaseStore;
    return !store.copying && !store.again;
  };
  document.addEventListener('visibilitychange', function () {
    if (document.visibilityState === 'hidden') Module.creaseStoreWritten();
  });
  window.addEventListener('pagehide', function () { Module.creaseStoreWritten(); });
}
