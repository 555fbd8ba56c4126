// Charts drawn as SVG by this script: points earned in each activity on each event day
// (grouped bars), and sign-ins in each hour of a chosen day. Colours come from the stylesheet
// (classes series-0 to series-5), so the page needs no inline style.
"use strict";

(() => {
  const { $, addView, call, say, clear, element, gameNames } = Organiser;
  const number = new Intl.NumberFormat("en");
  const SVG = "http://www.w3.org/2000/svg";
  const size = { width: 720, height: 300, left: 64, right: 12, top: 12, bottom: 48 };

  // A narrow screen draws on a narrower canvas, so that the labels keep a readable size.
  function fit(area) {
    size.width = area.clientWidth > 0 && area.clientWidth < 560 ? 400 : 720;
    size.left = size.width < 720 ? 52 : 64;
    return size.width < 720;
  }

  function svg(tag, attributes, text) {
    const made = document.createElementNS(SVG, tag);
    for (const [name, value] of Object.entries(attributes || {})) {
      made.setAttribute(name, value);
    }
    if (text !== undefined) {
      made.textContent = text;
    }
    return made;
  }

  // A round top for the axis (1, 2 or 5 times a power of ten) and its step, about four ticks.
  function scale(highest) {
    if (highest <= 0) {
      return { top: 4, step: 1 };
    }
    const rough = highest / 4;
    const power = 10 ** Math.floor(Math.log10(rough));
    const step = [1, 2, 5, 10].map((m) => m * power).find((s) => s >= rough);
    return { top: Math.ceil(highest / step) * step, step: Math.max(1, step) };
  }

  // The frame of a bar chart: a value axis with grid lines, and `y` to place a value.
  function frame(label, highest) {
    const chart = svg("svg", {
      viewBox: "0 0 " + size.width + " " + size.height,
      role: "img",
      "aria-label": label,
      class: size.width < 720 ? "bars narrow" : "bars",
    });
    const { top, step } = scale(highest);
    const plotHeight = size.height - size.top - size.bottom;
    const y = (value) => size.top + plotHeight * (1 - value / top);
    for (let value = 0; value <= top; value += step) {
      chart.appendChild(svg("line", {
        x1: size.left, x2: size.width - size.right, y1: y(value), y2: y(value),
        class: value === 0 ? "axis" : "grid",
      }));
      chart.appendChild(svg("text", { x: size.left - 8, y: y(value) + 4, class: "tick value" },
        number.format(value)));
    }
    return { chart, y, plotWidth: size.width - size.left - size.right };
  }

  function bar(chart, x, width, y, value, className, title) {
    const top = y(value);
    const rect = svg("rect", {
      x, y: top, width, height: Math.max(0, y(0) - top), class: className,
    });
    rect.appendChild(svg("title", {}, title));
    chart.appendChild(rect);
  }

  function drawPoints(data) {
    const area = $("points-chart");
    clear(area);
    const legend = $("points-legend");
    clear(legend);
    fit(area);
    if (!data.start) {
      area.appendChild(element("p", "hint", "Set the first day under Event days to see points by day."));
      return;
    }
    const games = data.points;
    const highest = Math.max(0, ...games.flatMap((game) => game.days));
    const total = games.reduce((sum, game) => sum + game.days.reduce((a, b) => a + b, 0), 0);
    const { chart, y, plotWidth } = frame(
      "Points earned in each activity on each of the five days; " + number.format(total) + " in all",
      highest);
    const groupWidth = plotWidth / 5;
    const barWidth = (groupWidth * 0.8) / games.length;
    for (let day = 0; day < 5; day += 1) {
      const groupLeft = size.left + day * groupWidth + groupWidth * 0.1;
      games.forEach((game, index) => {
        const name = gameNames[game.game] || game.game;
        bar(chart, groupLeft + index * barWidth, barWidth - 1, y, Math.max(0, game.days[day]),
          "series-" + index, name + ", day " + (day + 1) + ": " + number.format(game.days[day]) + " points");
      });
      chart.appendChild(svg("text", {
        x: groupLeft + groupWidth * 0.4, y: size.height - size.bottom + 20, class: "tick day",
      }, "Day " + (day + 1)));
    }
    area.appendChild(chart);
    games.forEach((game, index) => {
      const item = element("li");
      item.appendChild(element("span", "swatch series-" + index));
      const sum = game.days.reduce((a, b) => a + b, 0);
      item.appendChild(element("span", "", (gameNames[game.game] || game.game) + " (" + number.format(sum) + ")"));
      legend.appendChild(item);
    });
  }

  function drawSignIns(signIns) {
    const area = $("sign-ins-chart");
    clear(area);
    const every = fit(area) ? 6 : 3;
    const total = signIns.hours.reduce((a, b) => a + b, 0);
    const { chart, y, plotWidth } = frame(
      "Sign-ins in each hour of " + signIns.date + "; " + number.format(total) + " in all",
      Math.max(...signIns.hours));
    const slot = plotWidth / 24;
    signIns.hours.forEach((count, hour) => {
      const from = String(hour).padStart(2, "0");
      bar(chart, size.left + hour * slot + 2, slot - 4, y, count, "series-0",
        from + ":00 to " + String(hour + 1).padStart(2, "0") + ":00: " + number.format(count) + " sign-ins");
      if (hour % every === 0) {
        chart.appendChild(svg("text", {
          x: size.left + hour * slot + slot / 2, y: size.height - size.bottom + 20, class: "tick hour",
        }, from + ":00"));
      }
    });
    chart.appendChild(svg("text", {
      x: size.left + plotWidth / 2, y: size.height - 6, class: "tick caption",
    }, number.format(total) + " sign-ins on " + signIns.date));
    area.appendChild(chart);
    $("sign-ins-date").value = signIns.date;
  }

  async function load(date) {
    try {
      const query = date ? "?" + new URLSearchParams({ date }) : "";
      const data = (await call("GET", "charts" + query)).data;
      drawPoints(data);
      drawSignIns(data.sign_ins);
    } catch (error) {
      say(error.message, true);
    }
  }

  addView("charts", { show: () => load($("sign-ins-date").value) });

  document.addEventListener("DOMContentLoaded", () => {
    $("sign-ins-form").addEventListener("submit", (event) => {
      event.preventDefault();
      load($("sign-ins-date").value);
    });
  });
})();
