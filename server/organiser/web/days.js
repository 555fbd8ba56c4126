// The event days: the first of the five, today's place among them, and the voucher
// denominations with the weights they are drawn by.
"use strict";

(() => {
  const { $, addView, call, form, say, cell, clear, element, tell } = Organiser;
  const longDate = new Intl.DateTimeFormat("en-GB", {
    weekday: "long", day: "numeric", month: "long", year: "numeric", timeZone: "UTC",
  });

  // "2027-03-01" as people read it; the date is a calendar day, not an instant.
  function readable(date) {
    return longDate.format(new Date(date + "T00:00:00Z"));
  }

  function showDays(data) {
    const today = $("days-today");
    if (!data.start) {
      today.textContent = "No first day is set yet: the app gives no vouchers until one is.";
    } else if (data.day < 1) {
      today.textContent = "Today, " + readable(data.today) + ", is before the event.";
    } else if (data.day > data.days.length) {
      today.textContent = "Today, " + readable(data.today) + ", is after the event.";
    } else {
      today.textContent = "Today is day " + data.day + " of " + data.days.length + ".";
    }
    const list = $("days-list");
    clear(list);
    for (const day of data.days) {
      const item = element("li", day.day === data.day ? "current" : "");
      item.appendChild(element("span", "day-number", "Day " + day.day));
      item.appendChild(element("span", "day-date", readable(day.date)));
      if (day.day === data.day) {
        item.setAttribute("aria-current", "date");
        item.appendChild(element("span", "day-today", "Today"));
      }
      list.appendChild(item);
    }
    $("start-date").value = data.start || "";
  }

  function showChances() {
    const inputs = [...document.querySelectorAll("#weights-rows input")];
    const total = inputs.reduce((sum, input) => sum + Math.max(0, Number(input.value) || 0), 0);
    for (const input of inputs) {
      const share = total > 0 ? (Math.max(0, Number(input.value) || 0) / total) * 100 : 0;
      $("chance-" + input.dataset.amount).textContent = share.toFixed(1) + "%";
    }
  }

  function showWeights(weights) {
    const rows = $("weights-rows");
    clear(rows);
    for (const entry of weights) {
      const row = rows.insertRow();
      const label = element("label", "", "$" + entry.amount);
      label.htmlFor = "weight-" + entry.amount;
      cell(row, "").appendChild(label);
      const input = element("input", "weight");
      input.id = "weight-" + entry.amount;
      input.type = "number";
      input.min = "0";
      input.step = "1";
      input.required = true;
      input.inputMode = "numeric";
      input.value = entry.weight;
      input.dataset.amount = entry.amount;
      input.addEventListener("input", showChances);
      cell(row, "").appendChild(input);
      cell(row, "", "number").id = "chance-" + entry.amount;
    }
    showChances();
  }

  async function load() {
    try {
      const data = (await call("GET", "event-days")).data;
      showDays(data);
      showWeights(data.weights);
    } catch (error) {
      say(error.message, true);
    }
  }

  async function saveStart(event) {
    event.preventDefault();
    try {
      const reply = await call("POST", "event-days/start", form({ start: $("start-date").value }));
      tell("start-message", "The event now starts on " + readable(reply.data.start) + ".");
      const data = (await call("GET", "event-days")).data;
      showDays(data);
    } catch (error) {
      tell("start-message", error.message, true);
    }
  }

  async function saveWeights(event) {
    event.preventDefault();
    const weights = [...document.querySelectorAll("#weights-rows input")]
      .map((input) => input.dataset.amount + "=" + input.value.trim())
      .join(",");
    try {
      await call("POST", "event-days/weights", form({ weights }));
      tell("weights-message", "Saved: the next vouchers are drawn by these weights.");
    } catch (error) {
      tell("weights-message", error.message, true);
    }
  }

  addView("days", { show: load });

  document.addEventListener("DOMContentLoaded", () => {
    $("start-form").addEventListener("submit", saveStart);
    $("weights-form").addEventListener("submit", saveWeights);
  });
})();
