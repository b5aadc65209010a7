// The data folder (/data, the web backend's DataFolder) on the browser's lasting storage. Mounted
// and read back before main starts, so the preference store opens what the last visit wrote. The
// module copies the folder to storage after each whole-file write (hushhouseSaveData); a copy runs
// in one storage transaction and only ever sees renamed, complete files, so a closed tab leaves the
// previous record or the new one, never half of one.
(function () {
  const folder = '/data';
  Module.preRun = [].concat(Module.preRun || []);
  Module.preRun.unshift(function () {
    FS.mkdir(folder);
    FS.mount(IDBFS, {}, folder);
    addRunDependency('hushhouse-data');
    FS.syncfs(true, function (error) {
      if (error) err('Data folder: the browser storage cannot be read (' + error + '); this visit keeps its data in memory');
      removeRunDependency('hushhouse-data');
    });
  });
  // One copy at a time; writes during a copy are taken by one more copy after it.
  let copying = false;
  let again = false;
  Module.hushhouseSaveData = function () {
    if (copying) { again = true; return; }
    copying = true;
    FS.syncfs(false, function (error) {
      copying = false;
      if (error) err('Data folder: the browser storage cannot be written (' + error + ')');
      if (again) { again = false; Module.hushhouseSaveData(); }
    });
  };
  // Whether every write so far is in storage (a page about to be left, a test about to reload).
  Module.hushhouseDataSaved = function () { return !copying; };
})();
