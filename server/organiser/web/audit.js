// The audit log: what every organiser changed, newest first.
"use strict";

(() => {
  const { $, addView, call, say, cell, clear } = Organiser;

  async function load() {
    try {
      const rows = $("audit-rows");
      const entries = (await call("GET", "audit")).data;
      clear(rows);
      for (const entry of entries) {
        const row = rows.insertRow();
        const when = document.createElement("time");
        when.dateTime = new Date(entry.at * 1000).toISOString();
        when.textContent = new Date(entry.at * 1000).toLocaleString();
        cell(row, "", "", "When").appendChild(when);
        cell(row, entry.organiser, "", "Who");
        cell(row, entry.action, "", "What");
        cell(row, entry.detail, "", "Concerning");
      }
    } catch (error) {
      say(error.message, true);
    }
  }

  addView("audit", { show: load });
  document.addEventListener("DOMContentLoaded", () => $("audit-refresh").addEventListener("click", load));
})();
