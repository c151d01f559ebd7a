// A year of the Sun's daily events from astronomy-engine (the peer of BM_SunEventsYear in
// bench_events.cpp): rise, transit and set and the civil, nautical and astronomical dawn and
// dusk for every day of 2024 at Vienna (48.2 N, 16.4 E), local days of UT + 1 h.
// Usage: (cd tools/data/events && npm ci); node bench/astronomy_engine_sun_year.js
// (bench/sun_events_ratio.js runs it in turn with BM_SunEventsYear and gives the ratio).
'use strict';
const path = require('path');
const A = require(require.resolve('astronomy-engine',
                                  {paths: [path.join(__dirname, '..', 'tools', 'data', 'events')]}));

const observer = new A.Observer(48.2, 16.4, 0);
const TWILIGHTS = [-6, -12, -18];

function yearOfEvents() {
  let count = 0;
  for (let day = 0; day < 366; ++day) {
    const start = A.MakeTime(new Date(Date.UTC(2024, 0, 1 + day) - 3600e3));
    for (const dir of [+1, -1]) {
      if (A.SearchRiseSet('Sun', observer, dir, start, 1)) ++count;
      for (const alt of TWILIGHTS) if (A.SearchAltitude('Sun', observer, dir, start, 1, alt)) ++count;
    }
    if (A.SearchHourAngle('Sun', observer, 0, start, +1)) ++count;
  }
  return count;
}

module.exports = {yearOfEvents};
if (require.main !== module) return;

yearOfEvents();  // warm-up for the JIT
const runs = 5;
// Wall time and, as Google Benchmark's "CPU" column, the process's CPU time (user + system),
// which a machine shared with other work disturbs less.
let best = Infinity, bestCpu = Infinity, events = 0;
for (let i = 0; i < runs; ++i) {
  const t0 = process.hrtime.bigint(), c0 = process.cpuUsage();
  events = yearOfEvents();
  const c = process.cpuUsage(c0);
  best = Math.min(best, Number(process.hrtime.bigint() - t0) / 1e6);
  bestCpu = Math.min(bestCpu, (c.user + c.system) / 1e3);
}
console.log(`astronomy-engine: a year of the Sun's daily events (${events} events): ` +
            `${best.toFixed(1)} ms wall, ${bestCpu.toFixed(1)} ms CPU (best of ${runs})`);
