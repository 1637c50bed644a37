'use strict';
const h = require('./harness.js');
(async () => {
  const server = await h.serve(process.env.SITE);
  const out = [];
  for (let i = 0; i < Number(process.env.N || 6); i++) {
    const browser = await h.launch(h.profileDir());
    try {
      const page = await h.open(browser, server.url + '?seed=5', { beforeLoad: async (p) => (await p.createCDPSession()).send('Emulation.setCPUThrottlingRate', { rate: 6 }) });
      await page.touch.tap(h.layout.controls.decline);
      await h.sleep(6000);
      const s = await page.evaluate(() => [Math.round(WS.stats.startMs), WS.stats.frames, document.getElementById('game').width, Array.from(WS.stats.frameMs.slice(0, Math.min(WS.stats.frames, 8))).map(Math.round).join('/')]);
      out.push(s.join(' '));
    } finally { await browser.close(); }
  }
  server.stop();
  console.log(out.join('\n'));
})();
