import { createRoute, createRouter, lazyRouteComponent } from "@tanstack/react-router";
import { RouteErrorView, RouteNotFoundView } from "./router/RouterViews";
import { rootRoute } from "./router/root";
import { parsePlainSearch, stringifyPlainSearch, validateTraceabilitySearch } from "./router/search";

// Each screen is its own chunk, loaded on first visit (or when a link to it is pointed at).
const routeDashboard = createRoute({
  getParentRoute: () => rootRoute,
  path: "/",
  component: lazyRouteComponent(() => import("./routes/dashboard")),
});
const routeOperationsMenuPlanning = createRoute({
  getParentRoute: () => rootRoute,
  path: "/operations/menu-planning",
  component: lazyRouteComponent(() => import("./routes/operations/menu-planning")),
});
const routeOperationsRecipes = createRoute({
  getParentRoute: () => rootRoute,
  path: "/operations/recipes",
  component: lazyRouteComponent(() => import("./routes/operations/recipes")),
});
const routeOperationsRecipesNew = createRoute({
  getParentRoute: () => rootRoute,
  path: "/operations/recipes/new",
  component: lazyRouteComponent(() => import("./routes/operations/recipe-new")),
});
const routeOperationsRecipesById = createRoute({
  getParentRoute: () => rootRoute,
  path: "/operations/recipes/$id",
  component: lazyRouteComponent(() => import("./routes/operations/recipe-edit")),
});
const routeOperationsProduction = createRoute({
  getParentRoute: () => rootRoute,
  path: "/operations/production",
  component: lazyRouteComponent(() => import("./routes/operations/production")),
});
const routeOperationsProductionById = createRoute({
  getParentRoute: () => rootRoute,
  path: "/operations/production/$id",
  component: lazyRouteComponent(() => import("./routes/operations/production-detail")),
});
const routeOperationsDistribution = createRoute({
  getParentRoute: () => rootRoute,
  path: "/operations/distribution",
  component: lazyRouteComponent(() => import("./routes/operations/distribution")),
});
const routeIngredients = createRoute({
  getParentRoute: () => rootRoute,
  path: "/ingredients",
  component: lazyRouteComponent(() => import("./routes/ingredients")),
});
const routeInventory = createRoute({
  getParentRoute: () => rootRoute,
  path: "/inventory",
  component: lazyRouteComponent(() => import("./routes/inventory")),
});
const routeInventoryById = createRoute({
  getParentRoute: () => rootRoute,
  path: "/inventory/$id",
  component: lazyRouteComponent(() => import("./routes/inventory-detail")),
});
const routeShoppingList = createRoute({
  getParentRoute: () => rootRoute,
  path: "/shopping-list",
  component: lazyRouteComponent(() => import("./routes/shopping-list")),
});
const routeQcDaily = createRoute({
  getParentRoute: () => rootRoute,
  path: "/qc/daily",
  component: lazyRouteComponent(() => import("./routes/qc/daily")),
});
const routeQcSampleBank = createRoute({
  getParentRoute: () => rootRoute,
  path: "/qc/sample-bank",
  component: lazyRouteComponent(() => import("./routes/qc/sample-bank")),
});
const routeQcTraceability = createRoute({
  getParentRoute: () => rootRoute,
  path: "/qc/traceability",
  component: lazyRouteComponent(() => import("./routes/qc/traceability")),
  validateSearch: validateTraceabilitySearch,
});
const routePhotos = createRoute({
  getParentRoute: () => rootRoute,
  path: "/photos",
  component: lazyRouteComponent(() => import("./routes/photos")),
});
const routeAudit = createRoute({
  getParentRoute: () => rootRoute,
  path: "/audit",
  component: lazyRouteComponent(() => import("./routes/audit")),
});
const routePartnersSchools = createRoute({
  getParentRoute: () => rootRoute,
  path: "/partners/schools",
  component: lazyRouteComponent(() => import("./routes/partners/schools")),
});
const routePartnersSuppliers = createRoute({
  getParentRoute: () => rootRoute,
  path: "/partners/suppliers",
  component: lazyRouteComponent(() => import("./routes/partners/suppliers")),
});
const routePartnersStaff = createRoute({
  getParentRoute: () => rootRoute,
  path: "/partners/staff",
  component: lazyRouteComponent(() => import("./routes/partners/staff")),
});
const routePartnersAttendance = createRoute({
  getParentRoute: () => rootRoute,
  path: "/partners/attendance",
  component: lazyRouteComponent(() => import("./routes/partners/attendance")),
});
const routeNutritionLab = createRoute({
  getParentRoute: () => rootRoute,
  path: "/nutrition/lab",
  component: lazyRouteComponent(() => import("./routes/nutrition/lab")),
});
const routeInsights = createRoute({
  getParentRoute: () => rootRoute,
  path: "/insights",
  component: lazyRouteComponent(() => import("./routes/insights")),
});
const routeFinance = createRoute({
  getParentRoute: () => rootRoute,
  path: "/finance",
  component: lazyRouteComponent(() => import("./routes/finance")),
});
const routeFinanceBudget = createRoute({
  getParentRoute: () => rootRoute,
  path: "/finance/budget",
  component: lazyRouteComponent(() => import("./routes/finance/budget")),
});
const routeReports = createRoute({
  getParentRoute: () => rootRoute,
  path: "/reports",
  component: lazyRouteComponent(() => import("./routes/reports")),
});
const routeTools = createRoute({
  getParentRoute: () => rootRoute,
  path: "/tools",
  component: lazyRouteComponent(() => import("./routes/tools")),
});
const routeNotifications = createRoute({
  getParentRoute: () => rootRoute,
  path: "/notifications",
  component: lazyRouteComponent(() => import("./routes/notifications")),
});
const routeSettings = createRoute({
  getParentRoute: () => rootRoute,
  path: "/settings",
  component: lazyRouteComponent(() => import("./routes/settings")),
});
const routeChangelog = createRoute({
  getParentRoute: () => rootRoute,
  path: "/changelog",
  component: lazyRouteComponent(() => import("./routes/changelog")),
});

export const routeTree = rootRoute.addChildren([
  routeDashboard,
  routeOperationsMenuPlanning,
  routeOperationsRecipes,
  routeOperationsRecipesNew,
  routeOperationsRecipesById,
  routeOperationsProduction,
  routeOperationsProductionById,
  routeOperationsDistribution,
  routeIngredients,
  routeInventory,
  routeInventoryById,
  routeShoppingList,
  routeQcDaily,
  routeQcSampleBank,
  routeQcTraceability,
  routePhotos,
  routeAudit,
  routePartnersSchools,
  routePartnersSuppliers,
  routePartnersStaff,
  routePartnersAttendance,
  routeNutritionLab,
  routeInsights,
  routeFinance,
  routeFinanceBudget,
  routeReports,
  routeTools,
  routeNotifications,
  routeSettings,
  routeChangelog,
]);

export const ROUTE_PATHS = [
  "/",
  "/operations/menu-planning",
  "/operations/recipes",
  "/operations/recipes/new",
  "/operations/recipes/$id",
  "/operations/production",
  "/operations/production/$id",
  "/operations/distribution",
  "/ingredients",
  "/inventory",
  "/inventory/$id",
  "/shopping-list",
  "/qc/daily",
  "/qc/sample-bank",
  "/qc/traceability",
  "/photos",
  "/audit",
  "/partners/schools",
  "/partners/suppliers",
  "/partners/staff",
  "/partners/attendance",
  "/nutrition/lab",
  "/insights",
  "/finance",
  "/finance/budget",
  "/reports",
  "/tools",
  "/notifications",
  "/settings",
  "/changelog",
] as const;

export function createAppRouter() {
  return createRouter({
    routeTree,
    defaultPreload: "intent",
    scrollRestoration: true,
    defaultErrorComponent: RouteErrorView,
    defaultNotFoundComponent: RouteNotFoundView,
    parseSearch: parsePlainSearch,
    stringifySearch: stringifyPlainSearch,
  });
}

export const router = createAppRouter();

declare module "@tanstack/react-router" {
  interface Register {
    router: typeof router;
  }
}
